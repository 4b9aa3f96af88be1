/*
 * Turns the text of a scene script into a SceneScript of objects and frame-stamped events, and
 * gathers every error with its file and line instead of stopping at the first one.
 * ParseSceneScript reads the text line by line, splits each line into words with
 * platform::WordsOf, and hands the non-empty ones to a Parser. The Parser branches on the first
 * word and writes the finished objects and events into the scene it refers to. It also keeps the
 * name of each object it has made, so later lines can check what they refer to. The name tables
 * here work in two ways: a command's or effect's place in its list becomes the number stored in
 * the event, while the stand commands and transitions are looked up only to get the verb or class
 * they carry. Once every line is read, the events are put in frame order.
 */
#include "SceneScript.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/TextCodec.h"
#include "platform/Words.h"
#include "scene/CStand.h"

namespace kovra::tool {

namespace {

// Builds the timing from the first two numbers of an effect; the second is read as unsigned, so a
// script value of -1 becomes 0xFFFFFFFF.
EffectTiming Timing(const int32_t* v) { return {v[0], static_cast<uint32_t>(v[1])}; }

// Action commands by name, in type order; the waits on single channels follow WaitIdle.
const char* const kCommandNames[] = {
    "Move", "Drift", "Polar", "Scale", "ScalePulse", "Rotate", "Spin", "Swing", "RotateXY", "SpinXY", "SwingXY",
    "Quake", "WaveA", "WaveB", "WaveJitter", "Blur", "Trail", "Fade", "AlphaPulse", "WaitIdle",
    "WaitPosition", "WaitDrift", "WaitPolar", "WaitScale", "WaitRotate", "WaitSpin", "WaitRotateXY",
    "WaitSpinXY", "WaitQuake", "WaitWaveA", "WaitWaveB", "WaitWaveJitter", "WaitBlur", "WaitTrail",
    "WaitFade", "ReleaseWhenIdle"};

/// The words that begin statements or name what follows "at FRAME", which objects cannot be
/// called.
const char* const kKeywords[] = {"object", "at",        "effect",    "click",
                                 "release", "background", "character", "transition"};

/// The character commands: the numbers that follow the name (as the usage shows them) and the
/// options they take. Any other word after the position is an action command.
struct StandSyntax {
    // Compared case-insensitively with the word that follows the position.
    const char* name;
    StandVerb verb;
    // The exact count of numbers that must come after the name once the options are taken off; no
    // entry asks for more than two, which is the size of the buffer in Character.
    size_t numbers;
    const char* usage;
    // The only keys TakeOptions accepts for this command; Listed quotes them in the error message.
    // "from" (and "to" for exit) are read as the entrance number.
    std::vector<std::string_view> options;
};

const std::vector<StandSyntax>& StandCommands() {
    // Found by name, so the order of the entries does not matter; what is kept from a match is its
    // verb.
    static const std::vector<StandSyntax> commands = {
        {"show", StandVerb::Show, 1, "show ROW", {"from", "frames", "effect", "colour"}},
        {"change", StandVerb::Change, 1, "change ROW", {"frames", "effect", "colour"}},
        {"exit", StandVerb::Exit, 0, "exit", {"to", "frames"}},
        {"shift", StandVerb::Shift, 1, "shift POSITION", {"frames"}},
        {"hop", StandVerb::Hop, 0, "hop", {}},
        {"nod", StandVerb::Nod, 0, "nod", {}},
        {"shiver", StandVerb::Shiver, 0, "shiver", {}},
        {"offset", StandVerb::Offset, 2, "offset X Y", {"frames", "curve"}},
    };
    return commands;
}

/// The transitions by name: the class, the kinds it takes (bit k: kind k; none for the
/// classes without kinds) and how many numbers follow, the duration code first, in the order
/// the class takes them.
struct TransitionSyntax {
    const char* name;
    TransitionClass transitionClass;
    // For example 0x5 allows kinds 0 and 2 only, and 0x3F allows kinds 0 to 5; with 0, Transition
    // reads no kind word at all.
    uint32_t kinds;
    // The full count of parameters for the class. For fade and crossfade, when only the duration
    // is given, Transition fills the remaining parameters from kPlainView.
    size_t numbers;
};

// Transition searches this table by name, and lists the names in this order when the name is not
// found.
const TransitionSyntax kTransitions[] = {
    {"fade", TransitionClass::Fade, 0x3F, 6},
    {"crossfade", TransitionClass::CrossFade, 0, 11},
    {"rulecrossfade", TransitionClass::RuleCrossFade, 0, 2},
    {"scrollcrossfade", TransitionClass::ScrollCrossFade, 0, 3},
    {"rulefade", TransitionClass::RuleFade, 0xF, 2},
    {"mosaic", TransitionClass::MosaicFade, 0x3F, 1},
    {"curtain", TransitionClass::CurtainFade, 0x5, 1},
    {"scroll", TransitionClass::ScrollFade, 0x3F, 2},
    {"turn", TransitionClass::TurnFade, 0xF, 2},
    {"wave", TransitionClass::WaveFade, 0xF, 3},
};

/// The view the fade and the cross-fade (for each scene) take when only the duration is
/// given, as the short engine calls give it: no angle, 100 % zoom about the centre of an
/// 800 × 600 screen.
constexpr int32_t kPlainView[] = {0, 100, 100, 400, 300};

/// Entrances and exits: in place, then the left, right, below, lower left, lower right.
constexpr int32_t kLastEntrance = 5;

/// The key=value words that end a line, by key; each value is one number, or three for a
/// colour.
using LineOptions = std::map<std::string, std::vector<int32_t>, std::less<>>;

/// The option's number; 0 when the line leaves it out.
int32_t Option(const LineOptions& options, std::string_view key) {
    auto found = options.find(key);
    // second[0] is always there, because TakeOptions stores only one value, or three for a colour.
    return found == options.end() ? 0 : found->second[0];
}

ColourEffect EffectOption(const LineOptions& options) {
    // Without effect= the effect is 0. Without colour= the red, green and blue fields keep the
    // values ColourEffect starts with.
    ColourEffect effect;
    effect.effect = Option(options, "effect");
    if (auto colour = options.find("colour"); colour != options.end()) {
        effect.red = colour->second[0];
        effect.green = colour->second[1];
        effect.blue = colour->second[2];
    }
    return effect;
}

/// "a=, b= and c=".
std::string Listed(const std::vector<std::string_view>& keys) {
    // With {"from", "frames", "effect"} the result is "from=, frames= and effect="; a single key
    // gives "frames=", and no keys give an empty string.
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += i + 1 == keys.size() ? " and " : ", ";
        text += std::string(keys[i]) + "=";
    }
    return text;
}

bool SameName(std::string_view a, std::string_view b) {
    // Folds ASCII letters only, and compares the sizes first. It is used for effect, command,
    // stand-command, transition and curve names, while keywords, object kinds, option keys, "wait"
    // and "noskip" are compared exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A number: decimal, 0x hexadecimal, or a curve word.
bool Number(const std::string& word, int32_t& value) {
    // Curve words are checked before any digits, so "EaseIn" and "easein" give the same value;
    // "linear" is 0.
    if (SameName(word, "linear")) return value = 0, true;
    if (SameName(word, "easein")) return value = action::kCurveEaseIn, true;
    if (SameName(word, "easeout")) return value = action::kCurveEaseOut, true;
    const char* begin = word.data();
    const char* end = begin + word.size();
    bool negative = begin != end && *begin == '-';
    if (negative) ++begin;
    int base = 10;
    // At least one digit must follow the prefix. "0x" on its own falls back to base 10, where
    // from_chars stops at the 'x' and the check below fails.
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    uint64_t magnitude = 0;
    // Parsing into 64 bits lets the limits below catch overflow. from_chars on an unsigned type
    // takes no sign, so "--5" and "+5" fail.
    auto [stop, error] = std::from_chars(begin, end, magnitude, base);
    // The empty word and a bare "-" are caught by begin == end. The limits allow -2147483648 to
    // 4294967295, so a full hex colour such as 0xFFFFFFFF is accepted.
    if (error != std::errc() || stop != end || begin == end || magnitude > (negative ? 0x80000000ull : 0xFFFFFFFFull)) {
        return false;
    }
    // The negation is done in unsigned arithmetic so that -2147483648 does not overflow. "-5"
    // gives 0u - 5 = 0xFFFFFFFB, which is -5, and "0xFFFFFFFF" gives -1.
    value = static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude));
    return true;
}

// Numbers joined by commas ("255,200,160").
bool NumberList(std::string_view text, std::vector<int32_t>& values) {
    for (;;) {
        const size_t comma = text.find(',');
        int32_t value = 0;
        // With no comma left, substr takes the rest of the text. An empty piece fails, so "", "1,"
        // and "1,,2" are all rejected.
        if (!Number(std::string(text.substr(0, comma)), value)) return false;
        values.push_back(value);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

class Parser {
public:
    // Keeps references to the file name, the tables and the scene, so all three must outlive the
    // parser, as they do inside ParseSceneScript.
    Parser(const std::string& fileName, const SceneTables& tables, SceneScript& scene)
        : fileName_(fileName), tables_(tables), scene_(scene) {}

    // words must not be empty; ParseSceneScript skips empty lines. The first word is compared
    // exactly, so "Object" is an error.
    void Line(int number, std::vector<std::string> words) {
        line_ = number;
        if (words[0] == "object") {
            Object(words);
        } else if (words[0] == "at") {
            Event(words);
        } else if (words[0] == "background") {
            // Without "at", a background is there from the first frame.
            SceneEventLine event;
            event.line = line_;
            // A background given without "at" gets frame 1. It keeps its place among the other
            // frame-1 events after the stable sort.
            event.frame = 1;
            if (Background(words, 0, event)) scene_.events.push_back(event);
        } else {
            Error("a line starts with 'object', 'at' or 'background', not '" + words[0] + "'");
        }
    }

    // One line per message, in the form "file:line: message". It stays empty only when every line
    // parsed.
    std::string errors;

private:
    void Error(const std::string& message) {
        // Uses line_, which Line sets before it dispatches, so each message names the line being
        // read.
        errors += fileName_ + ":" + std::to_string(line_) + ": " + message + "\n";
    }

    // Reads `count` numbers from words[first...]; false (with a message) when they are missing
    // or not numbers.
    bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, int32_t* out,
                 const std::string& what) {
        // Only too few words are caught here; extra words are left for the callers, which check
        // exact counts.
        if (words.size() < first + count) {
            Error(what + " needs " + std::to_string(count) + " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            // Stops at the first bad word. Entries of out before that word have already been
            // written.
            if (!Number(words[first + i], out[i])) {
                Error("'" + words[first + i] + "' is not a number");
                return false;
            }
        }
        return true;
    }

    // Takes the key=value words off the end of the line, in any order; each key must be one
    // of `keys` and appear once (`takes` begins the message that lists them: "objects take").
    // A colour is three numbers R,G,B from 0 to 255, every other value one number.
    bool TakeOptions(std::vector<std::string>& words, const std::vector<std::string_view>& keys,
                     const std::string& takes, LineOptions& options) {
        // words[0] is never taken. The loop stops at the last word without '=', so options must
        // all come at the end; an '=' word earlier on is left in place and fails the caller's word
        // count.
        while (words.size() > 1 && words.back().find('=') != std::string::npos) {
            const std::string option = words.back();
            words.pop_back();
            const size_t equals = option.find('=');
            // The key ends at the first '=' and the value is the rest, so "frames=1=2" fails as a
            // number and "=5" fails as an unknown empty key.
            const std::string key = option.substr(0, equals);
            // Keys are matched exactly and are case-sensitive.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                Error("unknown option '" + key + "'; " + takes + " " + (keys.empty() ? "no options" : Listed(keys)));
                return false;
            }
            std::vector<int32_t> values;
            const bool numbers = NumberList(std::string_view(option).substr(equals + 1), values);
            const bool colour = key == "colour";
            const auto channel = [](int32_t v) { return v >= 0 && v <= 255; };
            // "colour=255,200,160" passes. "colour=256,0,0" and "colour=255,200" are rejected, and
            // so is a list for any other key, such as "frames=1,2".
            if (colour && !(numbers && values.size() == 3 && std::all_of(values.begin(), values.end(), channel))) {
                Error("'" + option + "': a colour is R,G,B, each from 0 to 255");
                return false;
            }
            if (!colour && !(numbers && values.size() == 1)) {
                Error("'" + option + "' needs a number after '='");
                return false;
            }
            // emplace leaves the first value and reports false when the key is already there.
            if (!options.emplace(key, values).second) {
                Error("the option " + key + "= is given twice");
                return false;
            }
        }
        return true;
    }

    // File and font names are stored in Shift-JIS. A name that fails to convert adds an error and
    // stops the line.
    bool SjisName(const std::string& utf8, std::string& sjis) {
        if (text::Utf8ToSjis(utf8, sjis)) return true;
        Error("the name '" + utf8 + "' does not convert to Shift-JIS");
        return false;
    }

    // A row the game's picture or face list has.
    bool Row(int32_t row, size_t rows, const char* list) {
        // A negative row is rejected before the cast, so it cannot wrap to a large size_t.
        if (row >= 0 && static_cast<size_t>(row) < rows) return true;
        Error("the " + std::string(list) + " has no row " + std::to_string(row) + " (it has " + std::to_string(rows) +
              " rows)");
        return false;
    }

    bool Position(const std::string& word, int32_t& position) {
        if (!Number(word, position)) {
            Error("'" + word + "' is not a number");
            return false;
        }
        // Positions run from 0 to stage::kPositions - 1; the message repeats the word as written,
        // hex included.
        if (position >= 0 && position < stage::kPositions) return true;
        Error("stage positions run from 0 to " + std::to_string(stage::kPositions - 1) + ", not " + word);
        return false;
    }

    void Object(std::vector<std::string> words) {
        SceneObjectLine object;
        object.line = line_;
        LineOptions options;
        // Options come off first, so the exact word counts below do not include them.
        if (!TakeOptions(words, {"flags", "priority"}, "objects take", options)) return;
        object.flags = Option(options, "flags");
        object.priority = Option(options, "priority");
        if (words.size() < 3) {
            Error("expected: object NAME picture|anime|pattern|rect|text ...");
            return;
        }
        object.name = words[1];
        // Keywords are checked exactly, so a name that differs only in case, such as "Click", is
        // allowed.
        if (std::find(std::begin(kKeywords), std::end(kKeywords), object.name) != std::end(kKeywords)) {
            Error("'" + object.name + "' is a word of scene files; name the object otherwise");
            return;
        }
        // names_ gets a name only after the whole line succeeds, so a failed object does not stop
        // a later line from using the same name.
        if (names_.contains(object.name)) {
            Error("the object '" + object.name + "' is already made at line " + std::to_string(names_[object.name]));
            return;
        }
        const std::string& kind = words[2];
        // Zero-filled, and sized for the rectangle, which takes the most numbers, five.
        int32_t v[5] = {};
        if (kind == "picture") {
            object.kind = SceneObjectLine::Kind::Picture;
            // The counts include "object", the name and the kind: FILE X Y makes six words.
            if (words.size() != 6) return Error("expected: object NAME picture FILE X Y");
            if (!SjisName(words[3], object.file) || !Numbers(words, 4, 2, v, "a picture")) return;
            object.x = v[0];
            object.y = v[1];
        } else if (kind == "anime") {
            object.kind = SceneObjectLine::Kind::Anime;
            if (words.size() != 7) return Error("expected: object NAME anime FILE MOTION X Y");
            if (!SjisName(words[3], object.file) || !Numbers(words, 4, 3, v, "an animation")) return;
            object.motion = v[0];
            object.x = v[1];
            object.y = v[2];
        } else if (kind == "pattern") {
            object.kind = SceneObjectLine::Kind::Pattern;
            if (words.size() != 8) return Error("expected: object NAME pattern FILE MOTION PATTERN X Y");
            if (!SjisName(words[3], object.file) || !Numbers(words, 4, 4, v, "a pattern")) return;
            object.motion = v[0];
            object.pattern = v[1];
            object.x = v[2];
            object.y = v[3];
        } else if (kind == "rect") {
            object.kind = SceneObjectLine::Kind::Rectangle;
            if (words.size() != 8) return Error("expected: object NAME rect WIDTH HEIGHT COLOUR X Y");
            if (!Numbers(words, 3, 5, v, "a rectangle")) return;
            object.width = v[0];
            object.height = v[1];
            // Stored as a full 32-bit value: "0xFFFFFFFF" parses as -1 and comes back as
            // 0xFFFFFFFF here.
            object.colour = static_cast<uint32_t>(v[2]);
            object.x = v[3];
            object.y = v[4];
        } else if (kind == "text") {
            // The text is every word after the position, joined by single spaces.
            object.kind = SceneObjectLine::Kind::Text;
            // At least one word of text is needed. Options were taken off first, so a last text
            // word that contains '=' is read as an option.
            if (words.size() < 7) return Error("expected: object NAME text FONT X Y TEXT");
            if (!SjisName(words[3], object.file) || !Numbers(words, 4, 2, v, "a text")) return;
            std::string joined = words[6];
            for (size_t i = 7; i < words.size(); ++i) joined += " " + words[i];
            if (!text::Utf8ToSjis(joined, object.text)) {
                return Error("the text '" + joined + "' does not convert to Shift-JIS");
            }
            object.x = v[0];
            object.y = v[1];
        } else {
            return Error("unknown kind of object '" + kind + "'; use picture, anime, pattern, rect or text");
        }
        // Recording the name last means that lines referring to a failed object report it as
        // unknown.
        names_[object.name] = line_;
        scene_.objects.push_back(object);
    }

    void Event(const std::vector<std::string>& words) {
        SceneEventLine event;
        event.line = line_;
        int32_t frame = 0;
        // Number also takes hex and curve words for the frame. Frame 0 and negative frames are
        // rejected.
        if (words.size() < 3 || !Number(words[1], frame) || frame < 1) {
            return Error("expected: at FRAME ... with a frame from 1 on");
        }
        event.frame = frame;
        const std::string& what = words[2];
        if (what == "click") {
            if (words.size() != 3) return Error("a click takes nothing after it");
            event.kind = SceneEventLine::Kind::Click;
        } else if (what == "release") {
            if (words.size() != 4) return Error("expected: at FRAME release OBJECT");
            event.kind = SceneEventLine::Kind::Release;
            event.object = words[3];
            // names_ fills up as lines are read, so an object must be made on an earlier line than
            // any event that names it, even though events are sorted by frame later.
            if (!Known(event.object)) return;
        } else if (what == "effect") {
            if (!Effect(words, event)) return;
        } else if (what == "background") {
            if (!Background(words, 2, event)) return;
        } else if (what == "character") {
            if (!Character(words, event)) return;
        } else if (what == "transition") {
            if (!Transition(words, event)) return;
        } else {
            // Any other word at words[2] is taken as an object name with an action command after
            // it. The keyword list keeps objects from taking the words tested above.
            if (!Action(words, event)) return;
        }
        // Only events that parsed in full are kept; a failed line adds an error and nothing else.
        scene_.events.push_back(event);
    }

    bool Known(const std::string& object) {
        if (names_.contains(object)) return true;
        Error("no object '" + object + "' is made above");
        return false;
    }

    bool Effect(const std::vector<std::string>& words, SceneEventLine& event) {
        if (words.size() < 4) {
            Error("expected: at FRAME effect NAME ...");
            return false;
        }
        const auto& effects = SceneEffects();
        // Matched case-insensitively against SceneEffects.
        auto found = std::find_if(effects.begin(), effects.end(),
                                  [&](const SceneEffect& effect) { return SameName(effect.name, words[3]); });
        if (found == effects.end()) {
            Error("unknown effect '" + words[3] + "'");
            return false;
        }
        event.kind = SceneEventLine::Kind::Effect;
        // The index into SceneEffects(), so reordering that list changes what stored events mean.
        event.effect = static_cast<size_t>(found - effects.begin());
        size_t count = words.size() - 4;
        // "at 10 effect DarkenScreen 30 0 128 wait" gives a count of 3 with wait set; "wait" is
        // matched exactly.
        event.wait = count > 0 && words.back() == "wait";
        if (event.wait) --count;
        if (count != found->values) {
            Error(std::string(found->name) + " takes " + std::to_string(found->values) + " numbers, not " +
                  std::to_string(count));
            return false;
        }
        event.values.resize(count);
        // With a count of zero, Numbers reads nothing and returns true.
        return Numbers(words, 4, count, event.values.data(), found->name);
    }

    // "background ROW [effect=N] [colour=R,G,B]", the word "background" at words[first].
    bool Background(std::vector<std::string> words, size_t first, SceneEventLine& event) {
        // words is taken by value because TakeOptions pops the options off it.
        LineOptions options;
        if (!TakeOptions(words, {"effect", "colour"}, "backgrounds take", options)) return false;
        int32_t row = 0;
        // With first 0 the line is "background 3" (two words); with first 2 it is "at 5 background
        // 3" (four words).
        if (words.size() != first + 2 || !Number(words[first + 1], row)) {
            Error("expected: background ROW [effect=N] [colour=R,G,B]");
            return false;
        }
        // The row must lie inside the game's picture list, whose size comes from the tables.
        if (!Row(row, tables_.pictureRows, "picture list")) return false;
        event.kind = SceneEventLine::Kind::Background;
        event.row = row;
        event.colour = EffectOption(options);
        return true;
    }

    // "at FRAME character POSITION COMMAND ...": a character command, or an action command.
    bool Character(std::vector<std::string> words, SceneEventLine& event) {
        // Needs at least "at", the frame, "character", the position and a command word.
        if (words.size() < 5) {
            Error("expected: at FRAME character POSITION COMMAND ...");
            return false;
        }
        event.kind = SceneEventLine::Kind::Character;
        StandLine& stand = event.stand;
        // The position is checked before the command name, so a bad position is the one error
        // reported.
        if (!Position(words[3], stand.position)) return false;
        const auto& commands = StandCommands();
        auto syntax = std::find_if(commands.begin(), commands.end(),
                                   [&](const StandSyntax& command) { return SameName(command.name, words[4]); });
        // An unknown name is read as an action command for the character at words[4]. In that case
        // no options are taken, and frames, curve and entrance stay as they were.
        if (syntax == commands.end()) {
            stand.verb = StandVerb::Action;
            return Command(words, 4, event.command);
        }
        stand.verb = syntax->verb;
        LineOptions options;
        // For show, an unknown key reports "show takes from=, frames=, effect= and colour=".
        if (!TakeOptions(words, syntax->options, std::string(syntax->name) + " takes", options)) return false;
        int32_t n[2] = {};
        // Exact count after the options are removed; for example "offset" needs seven words.
        if (words.size() != 5 + syntax->numbers) {
            Error("expected: at FRAME character POSITION " + std::string(syntax->usage) +
                  (syntax->options.empty() ? "" : " [options]"));
            return false;
        }
        // n holds two numbers, the most any stand command takes.
        if (!Numbers(words, 5, syntax->numbers, n, syntax->name)) return false;
        stand.frames = Option(options, "frames");
        // Only offset accepts curve=, so every other verb gets 0 here. Curve words such as easeout
        // are accepted because Number reads them.
        stand.curve = Option(options, "curve");
        // exit reads to= and the others read from=. Verbs that take neither get 0, which is in
        // place.
        stand.entrance = Option(options, stand.verb == StandVerb::Exit ? "to" : "from");
        if (stand.frames < 0) {
            Error("frames= takes a number from 0 on");
            return false;
        }
        // 0 to 5: in place, left, right, below, lower left, lower right.
        if (stand.entrance < 0 || stand.entrance > kLastEntrance) {
            Error("entrances and exits run from 0 to " + std::to_string(kLastEntrance) + ", not " +
                  std::to_string(stand.entrance));
            return false;
        }
        switch (stand.verb) {
            case StandVerb::Show:
            case StandVerb::Change:
                // Show and change carry a face row, checked against the face list instead of the
                // picture list.
                event.row = n[0];
                event.colour = EffectOption(options);
                return Row(event.row, tables_.faceRows, "face list");
            case StandVerb::Shift:
                // Numbers has already read words[5] into n[0]; Position reads it again for the
                // range check.
                if (!Position(words[5], stand.to)) return false;
                if (stand.to == stand.position) {
                    Error("a character shifts to another position, not its own");
                    return false;
                }
                return true;
            case StandVerb::Offset:
                stand.x = n[0];
                stand.y = n[1];
                return true;
            // Exit, hop, nod and shiver need nothing past the checks above.
            default: return true;
        }
    }

    // "at FRAME transition CLASS [KIND] DURATION ... [noskip]".
    bool Transition(const std::vector<std::string>& words, SceneEventLine& event) {
        if (words.size() < 5) {
            Error("expected: at FRAME transition CLASS [KIND] DURATION ... [noskip]");
            return false;
        }
        const auto* found = std::find_if(std::begin(kTransitions), std::end(kTransitions),
                                         [&](const TransitionSyntax& syntax) { return SameName(syntax.name, words[3]); });
        if (found == std::end(kTransitions)) {
            std::string names;
            for (const TransitionSyntax& syntax : kTransitions) names += std::string(names.empty() ? "" : ", ") + syntax.name;
            Error("unknown transition '" + words[3] + "'; use " + names);
            return false;
        }
        event.kind = SceneEventLine::Kind::Transition;
        TransitionRequest& request = event.transition;
        request.transitionClass = found->transitionClass;
        size_t first = 4;
        // The earlier size check ensures words[4] exists. The kind word is read only for classes
        // whose mask is not zero.
        if (found->kinds != 0) {
            if (!Number(words[first], request.kind)) {
                Error("'" + words[first] + "' is not a number");
                return false;
            }
            // The bound of 31 keeps the shift within the 32-bit mask. For curtain (0x5), kind 1
            // gives (5 >> 1) & 1 = 0 and is rejected, while kind 2 gives 1 and is accepted.
            if (request.kind < 0 || request.kind > 31 || (found->kinds >> request.kind & 1) == 0) {
                Error(std::string(found->name) + " has no kind " + words[first]);
                return false;
            }
            ++first;
        }
        size_t count = words.size() - first;
        // "noskip" is matched exactly and only as the last word.
        event.noSkip = count > 0 && words.back() == "noskip";
        if (event.noSkip) --count;
        // The fade and the cross-fade also take the duration alone, with the plain view.
        const bool views = request.transitionClass == TransitionClass::Fade ||
                           request.transitionClass == TransitionClass::CrossFade;
        // For a fade given three numbers, the message reads "fade takes a kind and 1 or 6 numbers,
        // not 3".
        if (count != found->numbers && !(views && count == 1)) {
            Error(std::string(found->name) + " takes " + (found->kinds != 0 ? "a kind and " : "") +
                  (views ? "1 or " : "") + std::to_string(found->numbers) + " numbers, not " + std::to_string(count));
            return false;
        }
        if (!Numbers(words, first, count, request.parameters.data(), found->name)) return false;
        // The class's full count is stored even when only the duration was given, since the loop
        // below fills the rest.
        request.count = static_cast<int>(found->numbers);
        for (size_t i = count; i < found->numbers; ++i) {
            // A fade given only the duration fills i = 1 to 5 with kPlainView[0..4]. A cross-fade
            // fills i = 1 to 10, where (i - 1) % 5 runs 0 to 4 twice: one plain view for each
            // scene.
            request.parameters[i] = kPlainView[(i - 1) % std::size(kPlainView)];
        }
        return true;
    }

    bool Action(const std::vector<std::string>& words, SceneEventLine& event) {
        event.kind = SceneEventLine::Kind::Action;
        // The object name takes the place where keywords stand.
        event.object = words[2];
        if (!Known(event.object)) return false;
        // Event has already ensured three words; a fourth is needed for the command name.
        if (words.size() < 4) {
            Error("expected: at FRAME OBJECT COMMAND numbers...");
            return false;
        }
        return Command(words, 3, event.command);
    }

    // An action command: its name at words[first], then up to nine numbers.
    bool Command(const std::vector<std::string>& words, size_t first, ActionCommand& command) {
        auto found = std::find_if(std::begin(kCommandNames), std::end(kCommandNames),
                                  [&](const char* name) { return SameName(name, words[first]); });
        if (found == std::end(kCommandNames)) {
            Error("unknown command '" + words[first] + "'");
            return false;
        }
        // The command's position in kCommandNames is its type, so that list must stay in type
        // order.
        command.type = static_cast<int32_t>(found - std::begin(kCommandNames));
        size_t count = words.size() - first - 1;
        // Bounded by the size of command.p; zero numbers is allowed.
        if (count > command.p.size()) {
            Error(std::string(*found) + " takes at most 9 numbers");
            return false;
        }
        return Numbers(words, first + 1, count, command.p.data(), *found);
    }

    // References, not copies; see the constructor.
    const std::string& fileName_;
    const SceneTables& tables_;
    SceneScript& scene_;
    // Used both to reject a duplicate name and to quote the line where the name was first made.
    std::map<std::string, int> names_;  // object name → the line that made it
    // The line number Error puts in messages; Line sets it for each line.
    int line_ = 0;
};

}  // namespace

const std::vector<SceneEffect>& SceneEffects() {
    using namespace effect_kind;
    // Each entry gives a name matched case-insensitively, an effect kind, the exact count of
    // numbers an event must give, and the call that applies them. The count must cover every index
    // the call reads: BlurScreen takes 6 and reads v[0] to v[5]. The first two numbers form the
    // timing, except in QuakeScreen, which passes them as separate arguments.
    static const std::vector<SceneEffect> effects = {
        {"DarkenScreen", kColour, 3, [](ScreenEffects& e, const int32_t* v) { e.DarkenScreen(Timing(v), v[2]); }},
        {"BrightenScreen", kColour, 3, [](ScreenEffects& e, const int32_t* v) { e.BrightenScreen(Timing(v), v[2]); }},
        {"TintScreen", kColour, 5, [](ScreenEffects& e, const int32_t* v) { e.TintScreen(Timing(v), v[2], v[3], v[4]); }},
        {"ScreenColour", kColour, 5,
         [](ScreenEffects& e, const int32_t* v) { e.ScreenColour(Timing(v), v[2], v[3], v[4]); }},
        {"QuakeScreen", kQuake, 4,
         [](ScreenEffects& e, const int32_t* v) { e.QuakeScreen(v[0], static_cast<uint32_t>(v[1]), v[2], v[3]); }},
        {"ScreenWaveA", kWaveA, 5, [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveA(Timing(v), v[2], v[3], v[4]); }},
        {"ScreenWaveB", kWaveA + 1, 5,
         [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveB(Timing(v), v[2], v[3], v[4]); }},
        {"ScreenWaveC", kWaveA + 2, 5,
         [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveC(Timing(v), v[2], v[3], v[4]); }},
        {"ScreenWaveD", kWaveA + 3, 5,
         [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveD(Timing(v), v[2], v[3], v[4]); }},
        {"ScreenWaveE", kWaveA + 4, 4, [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveE(Timing(v), v[2], v[3]); }},
        {"ScreenWaveF", kWaveA + 5, 4, [](ScreenEffects& e, const int32_t* v) { e.ScreenWaveF(Timing(v), v[2], v[3]); }},
        {"BlurScreen", kBlur, 6,
         [](ScreenEffects& e, const int32_t* v) { e.BlurScreen(Timing(v), v[2], v[3], v[4], v[5]); }},
        {"ZoomScreen", kZoom, 6,
         [](ScreenEffects& e, const int32_t* v) { e.ZoomScreen(Timing(v), v[2], v[3], v[4], v[5]); }},
        {"TiltScreen", kTilt, 3, [](ScreenEffects& e, const int32_t* v) { e.TiltScreen(Timing(v), v[2]); }},
        {"TiltScreen3D", kTilt3D, 4, [](ScreenEffects& e, const int32_t* v) { e.TiltScreen3D(Timing(v), v[2], v[3]); }},
        {"Afterimage", kAfterimage, 3, [](ScreenEffects& e, const int32_t* v) { e.Afterimage(Timing(v), v[2]); }},
        {"AfterimageZoom", kAfterimage, 5,
         [](ScreenEffects& e, const int32_t* v) { e.AfterimageZoom(Timing(v), v[2], v[3], v[4]); }},
        {"AfterimageDrift", kAfterimage, 4,
         [](ScreenEffects& e, const int32_t* v) { e.AfterimageDrift(Timing(v), v[2], v[3]); }},
        {"MoveCamera", kCamera, 4, [](ScreenEffects& e, const int32_t* v) { e.MoveCamera(Timing(v), v[2], v[3]); }},
        {"MosaicScreen", kMosaic, 3, [](ScreenEffects& e, const int32_t* v) { e.MosaicScreen(Timing(v), v[2]); }},
        {"SetViewport", kViewport, 6,
         [](ScreenEffects& e, const int32_t* v) { e.SetViewport(Timing(v), v[2], v[3], v[4], v[5]); }},
        {"SetBorderColour", kBorder, 5,
         [](ScreenEffects& e, const int32_t* v) { e.SetBorderColour(Timing(v), v[2], v[3], v[4]); }},
    };
    return effects;
}

bool ParseSceneScript(const std::string& text, const std::string& fileName, const SceneTables& tables,
                      SceneScript& scene, std::string& errors) {
    // Cleared first, so nothing from an earlier parse carries over.
    scene = {};
    Parser parser(fileName, tables, scene);
    std::istringstream lines(text);
    std::string line;
    // Blank lines are counted too, so numbers in messages match the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words = platform::WordsOf(line);
        // A failing line only adds to errors; parsing goes on with the next line.
        if (!words.empty()) parser.Line(number, words);
    }
    // Lines may come in any order; the events of one frame keep theirs.
    std::stable_sort(scene.events.begin(), scene.events.end(),
                     [](const SceneEventLine& a, const SceneEventLine& b) { return a.frame < b.frame; });
    // On failure the scene still holds every line that parsed; the result is true only when no
    // line added an error.
    errors = parser.errors;
    return errors.empty();
}

}  // namespace kovra::tool
