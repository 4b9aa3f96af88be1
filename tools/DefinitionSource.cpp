/*
 * Compiles a readable game definition (a record file of "Name = value" lines plus one
 * tab-separated source per named table) into a SystemDefinition, and turns a definition back into
 * that text form or into binary files. A private Compiler does the compiling. It resets the
 * definition, parses the record while noting the line each item came from, reads each named
 * table's source with the command item table last, then checks the record and fills the command
 * items' fixed columns. Problems are collected as "file:line:column: message" strings, and
 * compiling succeeds only when the error list is empty at the end. The helpers at the top are
 * shared by both directions.
 */
#include "DefinitionSource.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "data/TypeCodes.h"
#include "platform/TextCodec.h"
#include "script/compiler/NearestName.h"

namespace kovra::tool {
namespace {

// Short aliases for the type codes that item and column types are compared against throughout.
constexpr uint32_t T = typecode::kText;
constexpr uint32_t I = typecode::kInteger;
constexpr uint32_t B = typecode::kByte;

// Strips only spaces and tabs from both ends; a string of nothing but blanks gives "".
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Only '/' counts as a separator; a path without one is returned whole.
std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path without '/' yields ".", so joining with "/" afterwards still gives a relative path.
std::string Folder(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Appends to `lines` without clearing it. Binary mode keeps a CR, which is stripped so CRLF and LF
// files read alike. A last line without a newline is still read; false only when the file cannot
// be opened.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// Integers: decimal with an optional sign, or hexadecimal after 0x. Values up to
// 0xFFFFFFFF are taken as their 32-bit pattern, so colours may be written either way.
std::optional<int32_t> ParseInteger(const std::string& token) {
    if (token.empty()) return std::nullopt;
    bool negative = token[0] == '-';
    // The sign is removed before the 0x test, so "-0x10" gives -16.
    std::string digits = negative || token[0] == '+' ? token.substr(1) : token;
    int base = 10;
    // The size test needs a digit after "0x"; a bare "0x" stays decimal and fails at the 'x'.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits = digits.substr(2);
    }
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        // 99 marks any character that is not a hex digit; the base test below rejects it, as it
        // rejects 'a'..'f' in decimal.
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : 99;
        if (digit >= base) return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Checked after every digit, so the 64-bit accumulator cannot overflow before the limit is
        // seen.
        if (value > UINT32_MAX) return std::nullopt;
    }
    if (negative) {
        // The magnitude may reach 2^31: "-2147483648" gives INT32_MIN, while "-2147483649" is
        // rejected.
        if (value > 0x80000000u) return std::nullopt;
        return static_cast<int32_t>(-static_cast<int64_t>(value));
    }
    // Large unsigned values wrap to their bit pattern: "0xFFFFFFFF" and "4294967295" both give -1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Undoes \t, \n, \" and \\; false on any other escape.
bool Unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape and fails.
        if (++i == text.size()) return false;
        switch (text[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// With `quotes` false a double quote is written bare, as in table cells. With it true the quote is
// escaped, as inside the record's quoted texts. Every other character, CR included, passes
// unchanged.
std::string Escape(const std::string& text, bool quotes) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += quotes ? "\\\"" : "\"";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Holds references to the caller's definition, errors and warnings. itemLines_ and tableSources_
// are never cleared, so each instance serves one Run.
class Compiler {
public:
    Compiler(SystemDefinition& definition, std::vector<std::string>& errors,
             std::vector<std::string>& warnings, DefinitionPlaces* places)
        : definition_(definition), errors_(errors), warnings_(warnings), places_(places) {}

    bool Run(const std::string& sourcePath) {
        // Reset first, so nothing from the caller's earlier definition survives into this compile.
        definition_ = SystemDefinition{};
        // ReadRecord fails only on an unreadable record; missing or bad items are errors but the
        // tables are still read.
        if (!ReadRecord(sourcePath)) return false;
        std::string folder = Folder(sourcePath);
        for (int number = 0; number < kTableCount; ++number) {
            if (number == tableno::kCommandItems) continue;
            ReadTableSource(folder, number);
        }
        // The command item table is read after every other table, so its errors follow theirs.
        ReadTableSource(folder, tableno::kCommandItems);
        CheckRecord();
        return errors_.empty();
    }

private:
    // "file:line:column: message"; the column is 1 where the whole line is at fault.
    void Error(const std::string& file, size_t line, const std::string& message, size_t column = 1) {
        errors_.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
    }
    // Warnings always point at column 1 and carry a "warning:" tag after the position.
    void Warn(const std::string& file, size_t line, const std::string& message) {
        warnings_.push_back(file + ":" + std::to_string(line) + ":1: warning: " + message);
    }

    bool ToSjis(const std::string& utf8, std::string& sjis, const std::string& file, size_t line,
                size_t column) {
        if (text::Utf8ToSjis(utf8, sjis)) return true;
        // The column is the start of the offending value, as given by the caller.
        Error(file, line, "text cannot be written in Shift-JIS: " + utf8, column);
        return false;
    }

    /// The column (in characters, as editors count them) of byte `offset` of a UTF-8 line.
    static size_t ColumnAt(const std::string& line, size_t offset) {
        size_t column = 1;
        for (size_t i = 0; i < offset && i < line.size(); ++i)
            column += (static_cast<uint8_t>(line[i]) & 0xC0) != 0x80;
        return column;
    }

    /// The column where field `c` of the tab-separated `line` starts.
    static size_t FieldColumn(const std::string& line, const std::vector<std::string>& fields, size_t c) {
        size_t offset = 0;
        // Each earlier field plus its one tab separator: with fields "ab" and "c", field 1 starts
        // at byte 3, column 4.
        for (size_t i = 0; i < c && i < fields.size(); ++i) offset += fields[i].size() + 1;
        return ColumnAt(line, offset);
    }

    bool ReadRecord(const std::string& path) {
        recordFile_ = BaseName(path);
        std::vector<std::string> lines;
        if (!ReadLines(path, lines)) {
            Error(recordFile_, 0, "cannot read the file");
            return false;
        }
        // Lines are numbered from 1, and each is parsed on its own.
        for (size_t n = 0; n < lines.size(); ++n) ParseItemLine(lines[n], n + 1);
        // Every other item left out is 0 or an empty text: "none" or "at the origin" to the
        // engine. These have no such value a game could start with.
        std::vector<int> required = {sysitem::kInstanceName, sysitem::kWindowTitle, sysitem::kGameWidth,
                                     sysitem::kGameHeight, sysitem::kStartScriptName,
                                     sysitem::kFirstTableFileName + tableno::kCommandItems};
        // All eight update archive names, items kFirstUpdateArchiveName to
        // kFirstUpdateArchiveName+7, are required.
        for (int n = 0; n < 8; ++n) required.push_back(sysitem::kFirstUpdateArchiveName + n);
        for (int number : required) {
            if (itemLines_.count(number) == 0) {
                // A missing item is reported at the line after the last one. SystemItems is
                // indexed by number - 1, so item numbers start at 1.
                Error(recordFile_, lines.size() + 1,
                      "item " + SystemItems()[static_cast<size_t>(number - 1)].name + " is not given");
            }
        }
        // True even with missing-item errors, so the table sources are still read and checked.
        return true;
    }

    void ParseItemLine(const std::string& raw, size_t line) {
        std::string text = Trim(raw);
        // A '#' comment is recognised only as the first non-blank character of a line.
        if (text.empty() || text[0] == '#') return;
        // Only the first '=' splits, so a value may itself contain '='.
        size_t equals = text.find('=');
        if (equals == std::string::npos) {
            Error(recordFile_, line, "expected 'Name = value'");
            return;
        }
        std::string name = Trim(text.substr(0, equals));
        std::string value = Trim(text.substr(equals + 1));
        const size_t nameColumn = ColumnAt(raw, raw.find_first_not_of(" \t"));
        // The value is searched for from the '=' onward, so a name that equals its value is not
        // matched; an empty value points just past the line's end.
        const size_t valueColumn = ColumnAt(raw, value.empty() ? raw.size() : raw.find(value, raw.find('=')));
        const SystemItemInfo* item = FindSystemItem(name);
        if (item == nullptr) {
            std::vector<std::string_view> names;
            for (const SystemItemInfo& known : SystemItems()) names.push_back(known.name);
            // The suggestion is drawn from every known item name; an empty result adds no hint.
            const std::string nearest = script::NearestName(name, names);
            Error(recordFile_, line,
                  "no item is named '" + name + "'" + (nearest.empty() ? "" : "; did you mean '" + nearest + "'?"),
                  nameColumn);
            return;
        }
        // emplace keeps the first line, which the duplicate's message then quotes; the duplicate's
        // value is ignored.
        if (!itemLines_.emplace(item->number, line).second) {
            Error(recordFile_, line,
                  name + " is given twice (first on line " +
                      std::to_string(itemLines_[item->number]) + ")");
            return;
        }
        std::string rest;
        if (!value.empty() && value[0] == '"') {
            size_t close = 1;
            // A backslash skips the character after it, so an escaped quote does not close the
            // text: in "a\"b" the closing quote is the last one.
            while (close < value.size() && value[close] != '"')
                close += value[close] == '\\' ? 2 : 1;
            // Also catches a trailing backslash whose skip jumps past the end.
            if (close >= value.size()) {
                Error(recordFile_, line, "the text of " + name + " has no closing quote", valueColumn);
                return;
            }
            rest = Trim(value.substr(close + 1));
            // Quote syntax is checked before the type, so an unclosed quote is reported even for
            // an integer item.
            if (item->type != T) {
                Error(recordFile_, line, name + " is an integer, not a text", valueColumn);
                return;
            }
            std::string utf8, sjis;
            if (!Unescape(value.substr(1, close - 1), utf8)) {
                Error(recordFile_, line, "unknown escape in the text of " + name, valueColumn);
                return;
            }
            // The text is stored only when it converts; ToSjis has already reported a failure.
            if (ToSjis(utf8, sjis, recordFile_, line, valueColumn)) definition_.SetText(item->number, sjis);
        } else {
            // The token ends at the first blank or '#', so "42 # note" is accepted while "4 2"
            // fails below as trailing text.
            size_t end = value.find_first_of(" \t#");
            std::string token = value.substr(0, end);
            rest = end == std::string::npos ? "" : Trim(value.substr(end));
            if (item->type != I) {
                Error(recordFile_, line, name + " is a text: write it in double quotes", valueColumn);
                return;
            }
            auto number = ParseInteger(token);
            if (!number) {
                Error(recordFile_, line, "'" + token + "' is not a 32-bit integer", valueColumn);
                return;
            }
            definition_.SetInt(item->number, *number);
        }
        // Whatever follows the value must be nothing or a comment.
        if (!rest.empty() && rest[0] != '#') {
            Error(recordFile_, line, "unexpected text after the value of " + name, ColumnAt(raw, raw.rfind(rest)));
        }
    }

    // Reads the table source of table `number`, when the record names a table file.
    void ReadTableSource(const std::string& folder, int number) {
        const std::string& fileName = definition_.TableFileName(number);
        // An empty table file name means the table has no source to read.
        if (fileName.empty()) return;
        // Table file names are held in Shift-JIS; a lossy UTF-8 form is enough to build the source
        // name.
        std::string utf8 = text::SjisToUtf8Lossy(fileName);
        std::string source = TableSourceName(utf8);
        std::vector<std::string> lines;
        if (!ReadLines(folder + "/" + source, lines)) {
            size_t line = itemLines_[sysitem::kFirstTableFileName + number];
            // A missing command item table is an error; any other table only draws a warning and
            // stays empty.
            if (number == tableno::kCommandItems) {
                Error(recordFile_, line, "the command item table " + source + " is missing");
            } else {
                Warn(recordFile_, line,
                     source + " is missing; table #" + std::to_string(number) + " stays empty");
            }
            return;
        }
        const TableSchema& schema = TableSchemas()[static_cast<size_t>(number)];
        Table& table = definition_.GetTable(number);
        // Starts as the schema's types; ReadHeader replaces them for tables whose columns the
        // header names.
        std::vector<uint32_t> types = schema.Types();
        size_t firstSourceColumn = 0;  // columns before it are filled by the compiler
        size_t headerLine = 0;
        // Remembered so that an empty table is reported only when none of its rows already failed.
        size_t errorsBefore = errors_.size();
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string& line = lines[n];
            // Blank lines are skipped, but '#' starts a comment only in the first column, unlike
            // in the record.
            if (Trim(line).empty() || line[0] == '#') continue;
            std::vector<std::string> fields = Split(line);
            // The first line that is not skipped is the header.
            if (headerLine == 0) {
                headerLine = n + 1;
                // A bad header abandons the table: it gets no types, no rows and no tableSources_
                // entry, so CheckCommandItems skips it.
                if (!ReadHeader(fields, schema, number, types, firstSourceColumn, source,
                                headerLine))
                    return;
                // Types are stored only after a valid header; WriteDefinitionFiles and
                // DescribeDefinition treat empty types as a table with no source.
                table.types = types;
                if (places_ != nullptr) {
                    (*places_)[static_cast<size_t>(number)].file = source;
                    (*places_)[static_cast<size_t>(number)].firstSourceColumn = firstSourceColumn;
                }
                continue;
            }
            // A row with the wrong number of values is reported and dropped, so it is not in the
            // table.
            if (fields.size() != types.size() - firstSourceColumn) {
                Error(source, n + 1,
                      std::to_string(fields.size()) + " values, the header has " +
                          std::to_string(types.size() - firstSourceColumn) + " columns");
                continue;
            }
            TableRow row;
            // The first firstSourceColumn integer slots start as zeros; FillFixedColumns in
            // CheckCommandItems writes them.
            row.ints.resize(firstSourceColumn);  // the fixed columns, filled below
            for (size_t c = 0; c < fields.size(); ++c) {
                uint32_t type = types[c + firstSourceColumn];
                // A text is pushed even when it fails, so later texts of the row keep their
                // positions.
                if (type == T) {
                    std::string unescaped, sjis;
                    if (!Unescape(fields[c], unescaped)) {
                        Error(source, n + 1, "unknown escape in column " + std::to_string(c + 1),
                              FieldColumn(line, fields, c));
                    } else {
                        ToSjis(unescaped, sjis, source, n + 1, FieldColumn(line, fields, c));
                    }
                    row.texts.push_back(sjis);
                } else {
                    // Integer cells are trimmed before parsing; text cells keep their blanks.
                    auto value = ParseInteger(Trim(fields[c]));
                    // A byte column takes only 0..255.
                    if (!value || (type == B && (*value < 0 || *value > 255))) {
                        Error(source, n + 1,
                              "column " + std::to_string(c + 1) + ": '" + fields[c] + "' is not " +
                                  (type == B ? "a byte" : "an integer"),
                              FieldColumn(line, fields, c));
                        // A bad value becomes 0 so the row keeps its shape; the row itself is
                        // still kept.
                        value = 0;
                    }
                    // Bytes and integers go to separate vectors, each in column order.
                    if (type == B) {
                        row.bytes.push_back(static_cast<uint8_t>(*value));
                    } else {
                        row.ints.push_back(*value);
                    }
                }
            }
            table.rows.push_back(std::move(row));
            // Row lines and cell columns are pushed together with the row, so places and
            // table.rows stay index for index, which DefinitionTableCheck relies on.
            if (places_ != nullptr) {
                TableSourcePlaces& place = (*places_)[static_cast<size_t>(number)];
                place.rowLines.push_back(static_cast<int>(n + 1));
                std::vector<int>& columns = place.cellColumns.emplace_back();
                for (size_t c = 0; c < fields.size(); ++c)
                    columns.push_back(static_cast<int>(FieldColumn(line, fields, c)));
            }
        }
        if (headerLine == 0) {
            // With no header, the error points at the line after the last.
            Error(source, lines.size() + 1, "no header row naming the columns");
            return;
        }
        // An empty command item table is allowed; CheckCommandItems fills its rows.
        if (table.rows.empty() && number == tableno::kCommandItems) {
            tableSources_[number] = {source, headerLine};  // every item without a widget
            return;
        }
        if (table.rows.empty() && errors_.size() == errorsBefore) {
            // The engine reads a file that ends after its header as one row of empty values.
            Error(source, headerLine,
                  "the table has no rows; to have no table, leave " +
                      SystemItems()[static_cast<size_t>(sysitem::kFirstTableFileName + number - 1)]
                          .name +
                      " empty");
        }
        // The header line is where row count errors of the command item table are reported.
        tableSources_[number] = {source, headerLine};
    }

    // Every tab separates, so n tabs give n + 1 fields; an empty line gives one empty field, and
    // adjacent tabs give an empty field.
    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            fields.push_back(
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) return fields;
            start = tab + 1;
        }
    }

    bool ReadHeader(const std::vector<std::string>& fields, const TableSchema& schema, int number,
                    std::vector<uint32_t>& types, size_t& firstSourceColumn,
                    const std::string& source, size_t line) {
        if (schema.columns.empty()) {
            // Tables whose columns the engine does not fix name each one "Name:T|I|B".
            types.clear();
            for (const auto& field : fields) {
                // The last ':' splits, so "A:b:T" is a text column named "A:b".
                size_t colon = field.rfind(':');
                std::string kind = colon == std::string::npos ? "" : field.substr(colon + 1);
                // 0 marks an unknown or missing type; the first such column fails the whole
                // header.
                uint32_t type = kind == "T" ? T : kind == "I" ? I : kind == "B" ? B : 0;
                if (type == 0) {
                    Error(source, line,
                          "column '" + field + "' needs a type: Name:T, Name:I or Name:B");
                    return false;
                }
                types.push_back(type);
            }
            return true;
        }
        // The schema's names from column `from` on, joined with tabs, for the error message.
        auto names = [&](size_t from) {
            std::string list;
            for (size_t c = from; c < schema.columns.size(); ++c) {
                list += (c > from ? "\t" : "") + std::string(schema.columns[c].name);
            }
            return list;
        };
        // A header matches only with exactly the schema's columns from `from`, in order, compared
        // after trimming.
        auto matches = [&](size_t from) {
            if (fields.size() != schema.columns.size() - from) return false;
            for (size_t c = from; c < schema.columns.size(); ++c) {
                if (Trim(fields[c - from]) != schema.columns[c].name) return false;
            }
            return true;
        };
        firstSourceColumn = 0;
        // The command item source may leave out the first five columns, which the compiler then
        // fills.
        if (number == tableno::kCommandItems && matches(5)) {
            firstSourceColumn = 5;  // the engine fixes the first five columns
            return true;
        }
        if (matches(0)) return true;
        // The expected columns are listed with spaces, starting at column 5 for the command item
        // table.
        std::string expected = names(number == tableno::kCommandItems ? 5 : 0);
        for (char& c : expected) c = c == '\t' ? ' ' : c;
        Error(source, line, "table #" + std::to_string(number) + " has the columns: " + expected);
        return false;
    }

    void CheckRecord() {
        // 0 when the item was not given.
        auto lineOf = [&](int item) { return itemLines_.count(item) ? itemLines_[item] : 0; };
        // A required item not given has been reported as such; the zero of any other item
        // left out passes these checks.
        auto check = [&](bool ok, int item, const std::string& message) {
            // Nothing is reported for an item left out, since the record has no line for it.
            if (!ok && itemLines_.count(item) != 0) Error(recordFile_, lineOf(item), message);
        };
        check(definition_.GameWidth() > 0, sysitem::kGameWidth, "GameWidth must be positive");
        check(definition_.GameHeight() > 0, sysitem::kGameHeight, "GameHeight must be positive");
        // Widened to 64 bits so width * height * 4 cannot overflow, even for two large 32-bit
        // values.
        int64_t width = definition_.Int(sysitem::kThumbnailWidth);
        int64_t height = definition_.Int(sysitem::kThumbnailHeight);
        // Reported on the ThumbnailWidth line even when the height is at fault; with no
        // ThumbnailWidth given, nothing is reported.
        check(width >= 0 && height >= 0 && width * height * 4 <= kMaxThumbnailBytes,
              sysitem::kThumbnailWidth,
              "the thumbnail takes " + std::to_string(width * height * 4) + " bytes, at most " +
                  std::to_string(kMaxThumbnailBytes) + " fit in a save");
        int32_t mascots = definition_.Int(sysitem::kMascotCount);
        check(mascots >= 0 && mascots <= kMaxMascots, sysitem::kMascotCount,
              "MascotCount must be 0.." + std::to_string(kMaxMascots));
        int32_t extra = definition_.Int(sysitem::kExtraCommandItems);
        check(extra >= 0, sysitem::kExtraCommandItems, "ExtraCommandItems cannot be negative");
        // Update archives 1..8 are items kFirstUpdateArchiveName + 0..7. Leaving one out was
        // reported already; this catches one given as an empty text.
        for (int n = 1; n <= 8; ++n) {
            check(!definition_.UpdateArchiveName(n).empty(),
                  sysitem::kFirstUpdateArchiveName + n - 1,
                  "every update archive must be named: an empty name ends the archive list and "
                  "hides the game's own archives");
        }
        // The 31 bytes are counted in the stored Shift-JIS text, not in UTF-8.
        if (definition_.Text(sysitem::kDefaultFontFace).size() > 31) {
            Warn(recordFile_, lineOf(sysitem::kDefaultFontFace),
                 "the settings keep only the first 31 bytes of DefaultFontFace");
        }
        // A negative ExtraCommandItems, already reported, makes CheckCommandItems do nothing.
        CheckCommandItems(extra);
    }

    void CheckCommandItems(int32_t extra) {
        auto source = tableSources_.find(tableno::kCommandItems);
        // Skipped when the command item table was not read (missing file, bad or absent header) or
        // when ExtraCommandItems is negative.
        if (source == tableSources_.end() || extra < 0) return;
        Table& layout = definition_.GetTable(tableno::kCommandItems);
        auto rows = [&](int number) { return definition_.GetTable(number).RowCount(); };
        int64_t expected = definition_.ExpectedCommandItems();
        if (layout.rows.empty()) {
            // A game that lays out no widgets: X, Y, width 0, no pictures, no help text.
            TableRow none;
            none.ints = {0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1};
            none.texts = {""};
            // The empty table gets one copy of the default row, 11 integers and one text, for
            // every command item the game expects.
            layout.rows.assign(static_cast<size_t>(expected), none);
        }
        if (static_cast<int64_t>(layout.RowCount()) != expected) {
            // Reported at the header line of the command item source, with the counts that make up
            // the expected number.
            Error(source->second.first, source->second.second,
                  std::to_string(layout.RowCount()) + " command item rows; the game needs " +
                      std::to_string(expected) + " (151 fixed, 4 for each of " +
                      std::to_string(rows(tableno::kVoiceCharacters)) + " voice characters, " +
                      std::to_string(extra) + " extra, " +
                      std::to_string(rows(tableno::kSystemVoices)) + " system voices, " +
                      std::to_string(rows(tableno::kMascots)) + " mascots)");
            return;
        }
        auto items = BuildCommandItems(rows(tableno::kVoiceCharacters), static_cast<size_t>(extra),
                                       definition_.GetTable(tableno::kSystemVoices),
                                       definition_.GetTable(tableno::kMascots));
        // Each built item fills the fixed columns of the row at the same index.
        for (size_t i = 0; i < items.size(); ++i) FillFixedColumns(items[i], layout.rows[i]);
    }

    SystemDefinition& definition_;
    std::vector<std::string>& errors_;
    std::vector<std::string>& warnings_;
    std::string recordFile_;
    // Item number to the line of its first definition; consulted for required items and for where
    // to report.
    std::map<int, size_t> itemLines_;
    std::map<int, std::pair<std::string, size_t>> tableSources_;  // file and header line
    DefinitionPlaces* places_;  // may be null
};

bool WriteFile(const std::string& path, const std::function<bool(CFile&)>& write) {
    CFile file;
    // Failures go to stderr rather than to the error list.
    if (!file.OpenDiskFile(path, true)) {
        std::fprintf(stderr, "kovra-tool: defs: cannot create %s\n", path.c_str());
        return false;
    }
    // A failing write callback and a failing flush give the same message.
    if (!write(file) || !file.Flush()) {
        std::fprintf(stderr, "kovra-tool: defs: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string TableSourceName(const std::string& tableFileUtf8) {
    size_t dot = tableFileUtf8.rfind('.');
    // "Music.dat" gives "Music.tsv"; a name without a dot just gets ".tsv".
    return (dot == std::string::npos ? tableFileUtf8 : tableFileUtf8.substr(0, dot)) + ".tsv";
}

bool CompileDefinition(const std::string& sourcePath, SystemDefinition& definition,
                       std::vector<std::string>& errors, std::vector<std::string>& warnings,
                       DefinitionPlaces* places) {
    // Cleared first, so tables without a source keep an empty file name and no rows.
    if (places != nullptr) *places = DefinitionPlaces{};
    return Compiler(definition, errors, warnings, places).Run(sourcePath);
}

bool WriteDefinitionFiles(const std::string& folder, const SystemDefinition& definition) {
    // System.dat is written first; the first failure stops everything.
    if (!WriteFile(folder + "/System.dat",
                   [&](CFile& file) { return WriteSystemDefinition(file, definition); })) {
        return false;
    }
    for (int number = 0; number < kTableCount; ++number) {
        const Table& table = definition.GetTable(number);
        const std::string& name = definition.TableFileName(number);
        // Tables without a file name, or without types (no source was read), write no file.
        if (name.empty() || table.types.empty()) continue;
        std::string utf8;
        // The name must convert to UTF-8 exactly, and a name with '/' is refused so it cannot name
        // a subfolder.
        if (!text::SjisToUtf8(name, utf8) || utf8.find('/') != std::string::npos) {
            std::fprintf(stderr, "kovra-tool: defs: table #%d: unusable file name\n", number);
            return false;
        }
        if (!WriteFile(folder + "/" + utf8, [&](CFile& file) { return WriteTable(file, table); })) {
            return false;
        }
    }
    return true;
}

std::string DescribeDefinition(const SystemDefinition& definition) {
    std::string out;
    char buffer[64];
    // One line per item in the record's own "Name = value" form, followed by its number and
    // comment.
    for (const auto& item : SystemItems()) {
        std::string value;
        if (item.type == T) {
            // Record texts are quoted, so their double quotes are escaped.
            value = "\"" + Escape(text::SjisToUtf8Lossy(definition.Text(item.number)), true) + "\"";
        } else {
            std::snprintf(buffer, sizeof buffer, "%" PRId32, definition.Int(item.number));
            value = buffer;
        }
        std::string line = item.name + " = " + value;
        // Short lines are padded to 40 characters so the comments line up; longer lines are not.
        if (line.size() < 40) line.resize(40, ' ');
        std::snprintf(buffer, sizeof buffer, "  # %d: ", item.number);
        out += line + buffer + item.comment + "\n";
    }
    for (int number = 0; number < kTableCount; ++number) {
        const Table& table = definition.GetTable(number);
        const std::string& name = definition.TableFileName(number);
        // A table without a file name is left out entirely; one that is named but has no types
        // gets a note instead of rows.
        if (name.empty()) continue;
        const TableSchema& schema = TableSchemas()[static_cast<size_t>(number)];
        out += "\n# table #" + std::to_string(number) + " " + schema.role + ": " +
               text::SjisToUtf8Lossy(name) + ", " + std::to_string(table.RowCount()) + " rows\n";
        if (table.types.empty()) {
            out += "# (not in the archive)\n";
            continue;
        }
        std::string header;
        for (size_t c = 0; c < table.types.size(); ++c) {
            if (c > 0) header += "\t";
            if (c < schema.columns.size()) {
                header += schema.columns[c].name;
            } else {
                uint32_t type = table.types[c];
                // Columns without a schema name are written as "C<n>:<type>", the form ReadHeader
                // accepts for tables whose columns it does not fix.
                header += "C" + std::to_string(c + 1) +
                          (type == T   ? ":T"
                           : type == B ? ":B"
                                       : ":I");
            }
        }
        out += header + "\n";
        for (const auto& row : table.rows) {
            // Separate counters because a row keeps texts, integers and bytes in separate vectors.
            size_t text = 0, integer = 0, byte = 0;
            std::string line;
            for (size_t c = 0; c < table.types.size(); ++c) {
                if (c > 0) line += "\t";
                uint32_t type = table.types[c];
                // When the stored type code fails ConsumesBytes and the schema has the column, the
                // schema's type decides how the cell is printed.
                if (!typecode::ConsumesBytes(type) && c < schema.columns.size())
                    type = schema.columns[c].type;
                if (type == T) {
                    // Cells are written without escaping quotes, matching how table sources are
                    // read.
                    line += Escape(text::SjisToUtf8Lossy(row.Text(text++)), false);
                } else if (type == B) {
                    // A missing byte is printed as 0.
                    line += std::to_string(byte < row.bytes.size() ? row.bytes[byte] : 0);
                    ++byte;
                } else {
                    line += std::to_string(row.Int(integer++));
                }
            }
            out += line + "\n";
        }
    }
    return out;
}

}  // namespace kovra::tool
