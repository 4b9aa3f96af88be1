#include "SceneScript.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sstream>

#include "platform/TextCodec.h"
#include "platform/Words.h"

namespace kovra::tool {

namespace {

EffectTiming Timing(const int32_t* v) { return {v[0], static_cast<uint32_t>(v[1])}; }

// Action commands by name, in type order; the waits on single channels follow WaitIdle.
const char* const kCommandNames[] = {
    "Move", "Drift", "Polar", "Scale", "ScalePulse", "Rotate", "Spin", "Swing", "RotateXY", "SpinXY", "SwingXY",
    "Quake", "WaveA", "WaveB", "WaveJitter", "Blur", "Trail", "Fade", "AlphaPulse", "WaitIdle",
    "WaitPosition", "WaitDrift", "WaitPolar", "WaitScale", "WaitRotate", "WaitSpin", "WaitRotateXY",
    "WaitSpinXY", "WaitQuake", "WaitWaveA", "WaitWaveB", "WaitWaveJitter", "WaitBlur", "WaitTrail",
    "WaitFade", "ReleaseWhenIdle"};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A number: decimal, 0x hexadecimal, or a curve word.
bool Number(const std::string& word, int32_t& value) {
    if (SameName(word, "linear")) return value = 0, true;
    if (SameName(word, "easein")) return value = action::kCurveEaseIn, true;
    if (SameName(word, "easeout")) return value = action::kCurveEaseOut, true;
    const char* begin = word.data();
    const char* end = begin + word.size();
    bool negative = begin != end && *begin == '-';
    if (negative) ++begin;
    int base = 10;
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
        begin += 2;
        base = 16;
    }
    uint64_t magnitude = 0;
    auto [stop, error] = std::from_chars(begin, end, magnitude, base);
    if (error != std::errc() || stop != end || begin == end || magnitude > (negative ? 0x80000000ull : 0xFFFFFFFFull)) {
        return false;
    }
    value = static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude));
    return true;
}

class Parser {
public:
    Parser(const std::string& fileName, SceneScript& scene) : fileName_(fileName), scene_(scene) {}

    void Line(int number, std::vector<std::string> words) {
        line_ = number;
        if (words[0] == "object") {
            Object(words);
        } else if (words[0] == "at") {
            Event(words);
        } else {
            Error("a line starts with 'object' or 'at', not '" + words[0] + "'");
        }
    }

    std::string errors;

private:
    void Error(const std::string& message) {
        errors += fileName_ + ":" + std::to_string(line_) + ": " + message + "\n";
    }

    // Reads `count` numbers from words[first...]; false (with a message) when they are missing
    // or not numbers.
    bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, int32_t* out,
                 const std::string& what) {
        if (words.size() < first + count) {
            Error(what + " needs " + std::to_string(count) + " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            if (!Number(words[first + i], out[i])) {
                Error("'" + words[first + i] + "' is not a number");
                return false;
            }
        }
        return true;
    }

    bool SjisName(const std::string& utf8, std::string& sjis) {
        if (text::Utf8ToSjis(utf8, sjis)) return true;
        Error("the name '" + utf8 + "' does not convert to Shift-JIS");
        return false;
    }

    void Object(std::vector<std::string> words) {
        SceneObjectLine object;
        object.line = line_;
        // The options come last, in any order.
        while (words.size() > 1 && words.back().find('=') != std::string::npos) {
            std::string option = words.back();
            words.pop_back();
            std::string key = option.substr(0, option.find('='));
            int32_t value = 0;
            if (!Number(option.substr(option.find('=') + 1), value)) {
                Error("'" + option + "' needs a number after '='");
                return;
            }
            if (key == "flags") {
                object.flags = value;
            } else if (key == "priority") {
                object.priority = value;
            } else {
                Error("unknown option '" + key + "'; objects take flags= and priority=");
                return;
            }
        }
        if (words.size() < 3) {
            Error("expected: object NAME picture|anime|pattern|rect ...");
            return;
        }
        object.name = words[1];
        if (names_.contains(object.name)) {
            Error("the object '" + object.name + "' is already made at line " + std::to_string(names_[object.name]));
            return;
        }
        const std::string& kind = words[2];
        int32_t v[5] = {};
        if (kind == "picture") {
            object.kind = SceneObjectLine::Kind::Picture;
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
            object.colour = static_cast<uint32_t>(v[2]);
            object.x = v[3];
            object.y = v[4];
        } else {
            return Error("unknown kind of object '" + kind + "'; use picture, anime, pattern or rect");
        }
        names_[object.name] = line_;
        scene_.objects.push_back(object);
    }

    void Event(const std::vector<std::string>& words) {
        SceneEventLine event;
        event.line = line_;
        int32_t frame = 0;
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
            if (!Known(event.object)) return;
        } else if (what == "effect") {
            if (!Effect(words, event)) return;
        } else {
            if (!Action(words, event)) return;
        }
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
        auto found = std::find_if(effects.begin(), effects.end(),
                                  [&](const SceneEffect& effect) { return SameName(effect.name, words[3]); });
        if (found == effects.end()) {
            Error("unknown effect '" + words[3] + "'");
            return false;
        }
        event.kind = SceneEventLine::Kind::Effect;
        event.effect = static_cast<size_t>(found - effects.begin());
        size_t count = words.size() - 4;
        event.wait = count > 0 && words.back() == "wait";
        if (event.wait) --count;
        if (count != found->values) {
            Error(std::string(found->name) + " takes " + std::to_string(found->values) + " numbers, not " +
                  std::to_string(count));
            return false;
        }
        event.values.resize(count);
        return Numbers(words, 4, count, event.values.data(), found->name);
    }

    bool Action(const std::vector<std::string>& words, SceneEventLine& event) {
        event.kind = SceneEventLine::Kind::Action;
        event.object = words[2];
        if (!Known(event.object)) return false;
        if (words.size() < 4) {
            Error("expected: at FRAME OBJECT COMMAND numbers...");
            return false;
        }
        auto found = std::find_if(std::begin(kCommandNames), std::end(kCommandNames),
                                  [&](const char* name) { return SameName(name, words[3]); });
        if (found == std::end(kCommandNames)) {
            Error("unknown command '" + words[3] + "'");
            return false;
        }
        event.command.type = static_cast<int32_t>(found - std::begin(kCommandNames));
        size_t count = words.size() - 4;
        if (count > event.command.p.size()) {
            Error(std::string(*found) + " takes at most 9 numbers");
            return false;
        }
        return Numbers(words, 4, count, event.command.p.data(), *found);
    }

    const std::string& fileName_;
    SceneScript& scene_;
    std::map<std::string, int> names_;  // object name → the line that made it
    int line_ = 0;
};

}  // namespace

const std::vector<SceneEffect>& SceneEffects() {
    using namespace effect_kind;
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

bool ParseSceneScript(const std::string& text, const std::string& fileName, SceneScript& scene,
                      std::string& errors) {
    scene = {};
    Parser parser(fileName, scene);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::vector<std::string> words = platform::WordsOf(line);
        if (!words.empty()) parser.Line(number, words);
    }
    // Lines may come in any order; the events of one frame keep theirs.
    std::stable_sort(scene.events.begin(), scene.events.end(),
                     [](const SceneEventLine& a, const SceneEventLine& b) { return a.frame < b.frame; });
    errors = parser.errors;
    return errors.empty();
}

}  // namespace kovra::tool
