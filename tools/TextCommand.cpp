/*
 * Lays out one message text as the engine does and reports on it. ParseOptions fills a
 * TextOptions, converting the text to Shift-JIS. RunText builds a TextConfig from the game's
 * definition when --game is given and lets the options override it. It then makes a CString over
 * an object manager, memory surfaces, a glyph cache and a QuietTextHost. With --cells it prints
 * every character's cell after the first layout and after each advance pass, then a summary line.
 * With --preview it finishes the text, draws it on a plain screen and saves a PNG.
 */
#include "TextCommand.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>

#include "ArchiveCommands.h"
#include "GameFolder.h"
#include "data/SystemDefinition.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "platform/FileSystem.h"
#include "platform/GlyphRasterizer.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"
#include "scene/CObjectManager.h"
#include "text/CString.h"
#include "text/QuietTextHost.h"

namespace kovra::tool {

namespace {

// The optionals stay empty unless given, so RunText overrides the game's configuration only with
// values that were actually passed.
struct TextOptions {
    std::string game;
    int32_t kind = text_kind::kStory;
    int32_t x = 0, y = 0;
    int32_t width = 0;
    uint32_t colour = 0xFFFFFF;
    std::optional<int32_t> speed;
    std::optional<int32_t> punctuationPause;
    std::optional<int32_t> rubyRoom;
    std::vector<std::pair<int32_t, FontSlot>> slots;
    int32_t advance = 0;
    bool cells = false;
    std::string preview;
    bool bold = false, gradation = false;
    int32_t outline = 2;
    std::string fontFile, face;
    std::string text;  // Shift-JIS
    bool hasText = false;
};

// The whole string must be a number in `base`: "12" passes, while "12px" and "" fail, and
// from_chars accepts no leading '+' or "0x".
bool Number(const std::string& text, int32_t& value, int base = 10) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

bool Pair(const std::string& text, int32_t& a, int32_t& b) {
    const size_t comma = text.find(',');
    return comma != std::string::npos && Number(text.substr(0, comma), a) &&
           Number(text.substr(comma + 1), b);
}

/// "N=W,H,PX,PY".
bool Slot(const std::string& text, int32_t& slot, FontSlot& font) {
    const size_t equals = text.find('=');
    if (equals == std::string::npos || !Number(text.substr(0, equals), slot)) return false;
    int32_t values[4];
    size_t from = equals + 1;
    for (int i = 0; i < 4; ++i) {
        // The first three values end at a comma and the last runs to the end of the string. So in
        // "2=24,24,0,0,5" the fourth value "0,5" fails as a number.
        const size_t end = i < 3 ? text.find(',', from) : text.size();
        if (end == std::string::npos || !Number(text.substr(from, end - from), values[i])) return false;
        from = end + 1;
    }
    font = {values[0], values[1], values[2], values[3]};
    // Slot must lie in 1..kFontSlotCount; RunText relies on this when it indexes with slot - 1.
    return slot >= 1 && slot <= kFontSlotCount;
}

// Two hex digits make one byte: "0a1f" gives 0x0a, then 0x1f. An odd length or a pair that is not
// hex fails.
bool Hex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int32_t value;
        if (!Number(hex.substr(i, 2), value, 16)) return false;
        bytes.push_back(static_cast<char>(value));
    }
    return true;
}

// The reverse of Hex, in lowercase. `digits` holds two digits plus the terminator that snprintf
// writes.
std::string ToHex(std::string_view bytes) {
    std::string out;
    char digits[3];
    for (char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<uint8_t>(c));
        out += digits;
    }
    return out;
}

int ParseOptions(const ToolCommand& self, const std::vector<std::string>& arguments,
                 TextOptions& options) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // These three are the only options with no value. They are checked before the rule below,
        // which treats every other "--" word as taking the next argument.
        if (a == "--cells" || a == "--bold" || a == "--gradation") {
            (a == "--cells" ? options.cells : a == "--bold" ? options.bold : options.gradation) = true;
            continue;
        }
        // An argument counts as an option only if it starts with "--" and has more after it.
        // Anything else, including "-" or "-x", is the text, so a text beginning with "--" can be
        // passed only through --hex.
        const bool takesValue = a.size() > 2 && a[0] == '-' && a[1] == '-';
        if (!takesValue) {
            if (options.hasText) return UsageError(self, "unexpected argument " + a);
            if (!text::Utf8ToSjis(a, options.text)) {
                return UsageError(self, "the text has a character without a Shift-JIS form");
            }
            options.hasText = true;
            continue;
        }
        if (i + 1 >= arguments.size()) return UsageError(self, a + " needs a value");
        const std::string& v = arguments[++i];
        int32_t n = 0;
        bool good = true;
        if (a == "--game") {
            options.game = v;
        } else if (a == "--kind") {
            good = Number(v, options.kind);
        } else if (a == "--at") {
            good = Pair(v, options.x, options.y);
        } else if (a == "--width") {
            good = Number(v, options.width);
        } else if (a == "--colour") {
            good = v.size() == 6 && Number(v, n, 16);
            options.colour = static_cast<uint32_t>(n);
        } else if (a == "--speed") {
            good = Number(v, n) && n >= 0 && n <= 32;
            options.speed = n;
        } else if (a == "--punctuation-pause") {
            good = Number(v, n) && (n == 0 || n == 1);
            options.punctuationPause = n;
        } else if (a == "--ruby-room") {
            good = Number(v, n);
            options.rubyRoom = n;
        } else if (a == "--slot") {
            FontSlot font;
            good = Slot(v, n, font);
            options.slots.emplace_back(n, font);
        } else if (a == "--advance") {
            good = Number(v, options.advance) && options.advance >= 0 && options.advance <= 10000;
        } else if (a == "--preview") {
            options.preview = v;
        } else if (a == "--outline") {
            good = Number(v, options.outline);
        } else if (a == "--font-file") {
            options.fontFile = v;
        } else if (a == "--face") {
            good = text::Utf8ToSjis(v, options.face);
        } else if (a == "--hex") {
            // TEXT and --hex fill the same slot, so only one of them may be given, and only once;
            // TEXT after --hex fails at the check above.
            if (options.hasText) return UsageError(self, "takes one text");
            good = Hex(v, options.text);
            options.hasText = true;
        } else {
            return UsageError(self, "unknown option " + a);
        }
        if (!good) return UsageError(self, "bad value for " + a + ": " + v);
    }
    if (!options.hasText) return UsageError(self, "needs a TEXT or --hex HEX");
    // At least one output must be asked for; both may be.
    if (!options.cells && options.preview.empty()) return UsageError(self, "needs --cells or --preview OUT.png");
    return kExitOk;
}

/// Every character laid out so far, where it stands after the pass (a later pass may move
/// earlier characters: justification, centring).
void PrintCells(const CString& text, int pass) {
    std::printf("pass %d\n", pass);
    const auto& chars = text.Characters();
    for (size_t i = 0; i < chars.size(); ++i) {
        const CChar& c = *chars[i];
        // Tab-separated columns: index, line, x, y, cell width and height, counter, colour as six
        // hex digits, the code padded to two hex digits per unit of Length() (so Length 2 prints
        // four), then g for a private glyph, r for ruby, else -.
        std::printf("%zu\t%d\t%d\t%d\t%d\t%d\t%d\t%06x\t%0*x\t%s\n", i, c.Line(), c.GetX(), c.GetY(),
                    c.CellWidth(), c.CellHeight(), c.Counter(), c.Colour(), c.Length() * 2, c.Code(),
                    c.Gaiji() ? "g" : c.Ruby() ? "r" : "-");
    }
}

// Joins a relative path onto `from`. An empty path stays empty, so a missing --preview still
// counts as missing later.
std::string Absolute(const std::string& path, const std::string& from) {
    return path.empty() || path[0] == '/' ? path : from + "/" + path;
}

}  // namespace

int RunText(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("text");
    TextOptions options;
    if (int result = ParseOptions(self, arguments, options); result != kExitOk) return result;
    const std::string here = platform::CurrentFolder();
    // Both paths are resolved against the folder the tool was started in.
    options.preview = Absolute(options.preview, here);
    options.fontFile = Absolute(options.fontFile, here);

    // The game's slots, ruby room and default face; without a game, only the options' slots.
    SystemDefinition definition;
    CPack pack;
    if (!options.game.empty() && !OpenGameFolder(options.game, definition, pack)) return kExitFailure;
    TextConfig config;
    if (!options.game.empty()) {
        UserSettings settings;
        settings.SetDefaults(definition);
        config = MakeTextConfig(definition, settings);
    }
    // Option slots are applied after the game's values. Slot was checked to be at least 1, so slot
    // - 1 starts at 0.
    for (const auto& [slot, font] : options.slots) config.fontSlots[static_cast<size_t>(slot - 1)] = font;
    if (options.speed) config.textSpeed = *options.speed;
    if (options.punctuationPause) config.punctuationPause = *options.punctuationPause != 0;
    if (options.rubyRoom) config.rubyRoom = *options.rubyRoom;
    if (!options.face.empty()) config.face = options.face;
    // Unlike the overrides above, these three always replace the game's values, falling back to
    // their own defaults when not given.
    config.bold = options.bold;
    config.gradation = options.gradation;
    config.outlineStyle = options.outline;

    // Without a game, or when the definition gives no positive size, the screen is 800 × 600.
    const int width = definition.GameWidth() > 0 ? definition.GameWidth() : 800;
    const int height = definition.GameHeight() > 0 ? definition.GameHeight() : 600;
    CObjectManager manager(width, height);
    CMemorySurfaceManager surfaces;
    std::unique_ptr<platform::GlyphRasterizer> rasterizer =
        platform::MakeDesktopGlyphRasterizer(options.fontFile);
    GlyphCache glyphs(rasterizer.get());
    QuietTextHost host;
    // These locals are declared before `text`, so every object `services` refers to is destroyed
    // after it.
    TextServices services{surfaces, glyphs, pack, config, host};
    CString text(manager, services, options.kind, options.text, options.x, options.y,
                 options.width, options.colour, 0);

    // Pass 0 is the first layout; with --advance 0 it is the only one printed.
    if (options.cells) PrintCells(text, 0);
    for (int pass = 1; pass <= options.advance; ++pass) {
        // A click that finds the text typing only finishes it; the next one lays out more.
        text.ShowAll();
        text.Update();
        // When Advance returns true the passes end, and that pass is not printed.
        if (text.Advance()) break;
        if (options.cells) PrintCells(text, pass);
    }
    if (options.cells) {
        // The summary line uses - for a script state the host never set, an empty plain text or an
        // empty voice name. The temporary from to_string lives until printf returns.
        std::printf("end\t%zu\t%d\t%d\t%d\t%d\t%s\t%d\t%d\t%s\t%s\t%d\n", text.ParsePosition(),
                    text.CursorX(), text.CursorY(), text.MaxLineY(), text.LineIndex(),
                    host.StateSet() ? std::to_string(host.ScriptState()).c_str() : "-", text.Speed(), text.CharFadeFrames(),
                    text.PlainText().empty() ? "-" : ToHex(text.PlainText()).c_str(),
                    text.VoiceName().empty() ? "-" : text.VoiceName().c_str(), text.VoiceVolume());
    }
    if (!options.preview.empty()) {
        text.ShowAll();
        // Up to 64 updates let typing or fading reach the shown state; a text that needs more is
        // drawn as it stands.
        for (int frame = 0; frame < 64 && text.State() != text_state::kShown; ++frame) text.Update();
        CMemorySurface screen;
        // The whole game-sized screen is drawn, so the --at position shows where the text would
        // sit in the game.
        if (!screen.Create(width, height, 1)) return kExitFailure;
        screen.Clear(0xFF303840);
        text.Draw(screen, 0, 0);
        if (!screen.SavePng(options.preview, false)) {
            log::Error("cannot write %s", options.preview.c_str());
            return kExitFailure;
        }
    }
    return kExitOk;
}

}  // namespace kovra::tool
