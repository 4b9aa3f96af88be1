/*
 * Turns the line-based animation description into AnimeData, and writes AnimeData back out as
 * text. ParseAnimeSource splits the text into lines, strips '#' comments and rejects control
 * characters. It cuts each line into words and passes them as a Statement to ReadStatement, which
 * appends to the data in statement order. A Statement keeps only the first error any step records,
 * so a bad line can keep parsing and the caller still sees the earliest cause. After the last
 * line, each frame's first pattern number is checked against the patterns read, and DescribeAnime
 * lists the result with the same keywords.
 */
#include "scene/AnimeSource.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

namespace kovra {

namespace {

// Splits on runs of spaces, tabs and carriage returns, so CRLF line ends and repeated blanks yield
// no empty words; the views point into line, which must outlive them. Example: " a\t b\r" gives
// "a" and "b".
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') {
            ++end;
        }
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Holds one statement's words and its "source:line" location, so every read turns a failure into
// one message prefixed by that location.
class Statement {
public:
    Statement(std::vector<std::string_view> words, std::string where)
        : words_(std::move(words)), where_(std::move(where)) {}

    size_t Size() const { return words_.size(); }
    // An index past the end reads as an empty word, which Number rejects, so a short statement
    // fails with a message instead of reading out of bounds.
    std::string_view Word(size_t i) const { return i < words_.size() ? words_[i] : ""; }
    /// Parses word i as a 32-bit number; records an error when it is not one.
    int64_t Number(size_t i, int64_t low = INT32_MIN, int64_t high = UINT32_MAX) {
        std::string_view w = Word(i);
        // The minus is taken off before the 0x test so that "-0x10" reads as −16; the sign is
        // applied only after parsing.
        bool negative = !w.empty() && w[0] == '-';
        if (negative) w.remove_prefix(1);
        int base = 10;
        // The prefix is taken only with at least one digit after it; a bare "0x" stays decimal and
        // fails at the 'x'.
        if (w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) {
            w.remove_prefix(2);
            base = 16;
        }
        int64_t value = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, base);
        // The whole word must be consumed, so "12px" or an empty word fails; 0 is returned so
        // callers can carry on, and the first recorded message stays.
        if (w.empty() || ec != std::errc() || end != w.data() + w.size()) {
            Fail("\"" + std::string(Word(i)) + "\" is not a number");
            return 0;
        }
        if (negative) value = -value;
        // The default bounds admit both signed and unsigned 32-bit values, such as −1 and
        // 0xFFFFFFFF; callers narrow them, as tracks does to 1–64.
        if (value < low || value > high) {
            Fail(std::to_string(value) + " is out of range");
            return 0;
        }
        return value;
    }
    // Reads words i to i+3 in the order the Rect fields are listed; a bad word makes that field 0
    // and records the error.
    Rect ReadRect(size_t i) {
        return {static_cast<int>(Number(i)), static_cast<int>(Number(i + 1)),
                static_cast<int>(Number(i + 2)), static_cast<int>(Number(i + 3))};
    }
    void Fail(const std::string& message) {
        // Only the first failure is kept, so later checks on the same line that also fail do not
        // overwrite the cause.
        if (error_.empty()) error_ = where_ + ": " + message;
    }
    const std::string& Error() const { return error_; }

private:
    std::vector<std::string_view> words_;
    std::string where_;
    std::string error_;
};

// Names match exactly: a name seen before returns its earlier index and a new one is appended, so
// indexes follow first mention across picture, part and sheet statements.
uint32_t PictureIndex(AnimeData& data, std::string_view name) {
    for (size_t i = 0; i < data.pictureNames.size(); ++i) {
        if (data.pictureNames[i] == name) return static_cast<uint32_t>(i);
    }
    data.pictureNames.emplace_back(name);
    return static_cast<uint32_t>(data.pictureNames.size() - 1);
}

void ReadStatement(Statement& s, AnimeData& data) {
    const std::string_view keyword = s.Word(0);
    // Counts the keyword among the words; when there are fewer than count, an "expected" message
    // is recorded and false tells the caller to skip the work.
    auto need = [&](size_t count, const char* form) {
        if (s.Size() < count) s.Fail(std::string("expected: ") + form);
        return s.Size() >= count;
    };
    if (keyword == "header") {
        if (need(2, "header TEXT")) {
            data.header = std::string(s.Word(1));
            // Words are rejoined with single spaces, so two blanks between header words become
            // one.
            for (size_t i = 2; i < s.Size(); ++i) data.header += " " + std::string(s.Word(i));
        }
        // The prefix check runs even when need failed; the earlier message is the one kept.
        if (data.header.compare(0, 3, "SPM") != 0) s.Fail("the header must begin with SPM");
    } else if (keyword == "tracks") {
        // Frames are sized by trackCount when they are read, so the count may not change once a
        // pattern or motion exists.
        if (!data.patterns.empty() || !data.motions.empty()) s.Fail("tracks must come first");
        if (need(2, "tracks N")) data.trackCount = static_cast<uint32_t>(s.Number(1, 1, 64));
    } else if (keyword == "picture") {
        if (need(2, "picture NAME")) PictureIndex(data, s.Word(1));
    } else if (keyword == "pattern") {
        if (!need(3, "pattern W H [hit L T R B] [mirror] [flip]")) return;
        AnimePattern p;
        p.width = static_cast<int32_t>(s.Number(1, 0, INT32_MAX));
        p.height = static_cast<int32_t>(s.Number(2, 0, INT32_MAX));
        // Without a hit option the hit rectangle covers the whole pattern.
        p.hitRect = {0, 0, p.width, p.height};
        for (size_t i = 3; i < s.Size(); ++i) {
            // need(i + 5) asks for "hit" plus four numbers; i += 4 and the loop's ++i then step
            // past them. With numbers missing, the chain falls to the unknown-option branch, but
            // the "expected" message is already the one kept.
            if (s.Word(i) == "hit" && need(i + 5, "hit L T R B")) {
                p.hitRect = s.ReadRect(i + 1);
                i += 4;
            } else if (s.Word(i) == "mirror") {
                // DescribeAnime tests these same bits to print mirror and flip.
                p.flipBits |= 0x10000000;
            } else if (s.Word(i) == "flip") {
                p.flipBits |= 0x20000000;
            } else {
                s.Fail("unknown pattern option \"" + std::string(s.Word(i)) + "\"");
            }
        }
        data.patterns.push_back(std::move(p));
    } else if (keyword == "part") {
        // A part always joins the last pattern read.
        if (data.patterns.empty()) return s.Fail("part before any pattern");
        // Eleven words: keyword, picture, four destination numbers, "from" and four source
        // numbers; options follow as name-value pairs from word 11.
        if (!need(11, "part PICTURE L T R B from L T R B [mode N] [opacity N]")) return;
        if (s.Word(6) != "from") return s.Fail("expected \"from\" before the source rectangle");
        AnimePart part;
        // A picture not named before is added here, so picture statements are optional.
        part.picture = PictureIndex(data, s.Word(1));
        part.destRect = s.ReadRect(2);
        part.sourceRect = s.ReadRect(7);
        for (size_t i = 11; i < s.Size(); i += 2) {
            if (s.Word(i) == "mode" && need(i + 2, "mode N")) {
                part.mode = static_cast<uint32_t>(s.Number(i + 1, 0));
            } else if (s.Word(i) == "opacity" && need(i + 2, "opacity N")) {
                part.opacity = static_cast<int32_t>(s.Number(i + 1, 0, 256));
            } else {
                s.Fail("unknown part option \"" + std::string(s.Word(i)) + "\"");
            }
        }
        data.patterns.back().parts.push_back(part);
    } else if (keyword == "motion") {
        if (need(2, "motion NAME")) data.motions.push_back({std::string(s.Word(1)), 0, 0, {}});
    } else if (keyword == "frame") {
        if (data.motions.empty()) return s.Fail("frame before any motion");
        if (!need(3, "frame PATTERN WAIT [PATTERN...]")) return;
        AnimeFrame frame;
        // Every track starts at −1, the only value below 0 the range checks admit. Word 1 fills
        // track 0, word 2 is the wait, and words 3 onward fill tracks 1 upward. Example with
        // tracks 3: "frame 4 10 7" gives patterns {4, 7, −1} and wait 10.
        frame.patterns.assign(data.trackCount, -1);
        frame.patterns[0] = static_cast<int32_t>(s.Number(1, -1, INT32_MAX));
        frame.wait = static_cast<int32_t>(s.Number(2, 0, INT32_MAX));
        // Size() − 2 counts the pattern words, all but the keyword and the wait; the loop bound
        // keeps writes inside the vector even after this error.
        if (s.Size() - 2 > data.trackCount) s.Fail("more patterns than tracks");
        for (size_t i = 3; i < s.Size() && i - 2 < data.trackCount; ++i) {
            frame.patterns[i - 2] = static_cast<int32_t>(s.Number(i, -1, INT32_MAX));
        }
        data.motions.back().frames.push_back(std::move(frame));
    } else if (keyword == "sheet") {
        // Example: "sheet hero 32 48 4 2" makes eight patterns and motions row0 and row1 of four
        // frames each; the cell in column 1, row 1 is cut from 32, 48 to 64, 96.
        if (!need(6, "sheet PICTURE CELL_W CELL_H COLUMNS ROWS [wait N]")) return;
        const uint32_t picture = PictureIndex(data, s.Word(1));
        const int w = static_cast<int>(s.Number(2, 1, 16384));
        const int h = static_cast<int>(s.Number(3, 1, 16384));
        const int columns = static_cast<int>(s.Number(4, 1, 1024));
        const int rows = static_cast<int>(s.Number(5, 1, 1024));
        int wait = 0;
        if (s.Size() > 6) {
            if (s.Word(6) != "wait" || !need(8, "wait N")) return s.Fail("expected: wait N");
            wait = static_cast<int>(s.Number(7, 0, INT32_MAX));
        }
        // A bad number stops here before anything is appended, so a failed sheet adds no patterns
        // or motions, though its picture name may already be added.
        if (!s.Error().empty()) return;
        for (int r = 0; r < rows; ++r) {
            AnimeMotion motion{"row" + std::to_string(r), 0, 0, {}};
            for (int c = 0; c < columns; ++c) {
                AnimePattern p;
                p.width = w;
                p.height = h;
                p.hitRect = {0, 0, w, h};
                p.parts.push_back({picture,
                                   {0, 0, w, h},
                                   0,
                                   0,
                                   {c * w, r * h, (c + 1) * w, (r + 1) * h},
                                   0,
                                   256,
                                   0});
                AnimeFrame frame{wait, std::vector<int32_t>(data.trackCount, -1)};
                // Pattern numbers continue from the patterns already read, so a sheet can follow
                // hand-written patterns and its frames point at the cells just made.
                frame.patterns[0] = static_cast<int32_t>(data.patterns.size());
                data.patterns.push_back(std::move(p));
                motion.frames.push_back(std::move(frame));
            }
            data.motions.push_back(std::move(motion));
        }
    } else {
        s.Fail("unknown statement \"" + std::string(keyword) + "\"");
    }
}

}  // namespace

// Data and error are reset first; on failure, data keeps whatever the lines before the error
// added.
bool ParseAnimeSource(std::string_view text, const std::string& sourceName, AnimeData& data,
                      std::string& error) {
    data = AnimeData{};
    error.clear();
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without '\n' is still read: find gives npos and the whole rest is taken.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // A '#' anywhere ends the line, even inside a word, so names cannot contain it.
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Names are stored zero-terminated, and no author means a control character.
        auto control = std::find_if(line.begin(), line.end(), [](char c) {
            // Tab and carriage return are let through because Words treats them as blanks.
            return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r';
        });
        if (control != line.end()) {
            char code[8];
            // The offending byte is reported as two hex digits.
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(*control)));
            error = sourceName + ":" + std::to_string(lineNumber) + ": the control character " + code +
                    " is not allowed";
            return false;
        }
        std::vector<std::string_view> words = Words(line);
        // Blank and comment-only lines make no statement but still count toward line numbers.
        if (words.empty()) continue;
        Statement statement(std::move(words), sourceName + ":" + std::to_string(lineNumber));
        ReadStatement(statement, data);
        if (!statement.Error().empty()) {
            error = statement.Error();
            return false;
        }
    }
    // Checked only after all lines, so a frame may name a pattern declared further down; numbers
    // at or above the pattern count are refused, while −1 passes.
    for (const AnimeMotion& motion : data.motions) {
        for (const AnimeFrame& frame : motion.frames) {
            if (frame.patterns[0] >= static_cast<int32_t>(data.patterns.size())) {
                error = sourceName + ": motion " + motion.name + " shows pattern " +
                        std::to_string(frame.patterns[0]) + ", which does not exist";
                return false;
            }
        }
    }
    return true;
}

// Writes one line each for header, track count, picture, pattern, part, motion and frame in the
// statement keywords, with picture and pattern indexes after '#'. The hit rectangle is always
// written; mode and opacity only when they are not 0 and 256.
std::string DescribeAnime(const AnimeData& data) {
    std::ostringstream out;
    auto rect = [](const Rect& r) {
        return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
               std::to_string(r.right) + " " + std::to_string(r.bottom);
    };
    out << "header " << data.header << "\n";
    out << "tracks " << data.trackCount << "\n";
    for (size_t i = 0; i < data.pictureNames.size(); ++i) {
        out << "picture " << data.pictureNames[i] << "  # " << i << "\n";
    }
    for (size_t i = 0; i < data.patterns.size(); ++i) {
        const AnimePattern& p = data.patterns[i];
        out << "pattern " << p.width << " " << p.height << " hit " << rect(p.hitRect);
        if (p.flipBits & 0x10000000) out << " mirror";
        if (p.flipBits & 0x20000000) out << " flip";
        out << "  # " << i;
        // Fields that no statement sets are shown only when non-zero, inside the '#' note.
        if (p.valueA || p.valueB || p.extraMask) {
            char extra[96];
            std::snprintf(extra, sizeof extra, " values A %u B %u, extra mask 0x%08X", p.valueA,
                          p.valueB, p.extraMask);
            out << extra;
        }
        out << "\n";
        for (const AnimePart& part : p.parts) {
            // A picture index with no name is shown as its number marked missing, instead of
            // reading past the names.
            std::string picture = part.picture < data.pictureNames.size()
                                      ? data.pictureNames[part.picture]
                                      : "#" + std::to_string(part.picture) + "(missing)";
            out << "  part " << picture << " " << rect(part.destRect) << " from "
                << rect(part.sourceRect);
            // std::dec is restored straight away so the numbers after it print in decimal.
            if (part.mode != 0) out << " mode 0x" << std::hex << part.mode << std::dec;
            if (part.opacity != 256) out << " opacity " << part.opacity;
            out << "\n";
        }
    }
    for (const AnimeMotion& m : data.motions) {
        out << "motion " << m.name << "\n";
        for (const AnimeFrame& f : m.frames) {
            out << "  frame";
            // Mirrors the frame statement: track 0, then the wait, then the remaining tracks.
            if (!f.patterns.empty()) out << " " << f.patterns[0];
            out << " " << f.wait;
            for (size_t t = 1; t < f.patterns.size(); ++t) out << " " << f.patterns[t];
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace kovra
