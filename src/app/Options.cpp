/*
 * Turns the command line into Options and supplies the usage text. ParseCommandLine walks argv
 * after the program name; each option either sets a flag or, through the value helper, takes the
 * next argument as its value, and the first bad option stops the walk with a message in `error`.
 * Numbers pass through ParseNumber, which accepts only text read to its end. A repeated option
 * overwrites the earlier value, except --set, which adds another entry.
 */
#include "app/Options.h"

#include <charconv>
#include <string_view>

#include "platform/TextCodec.h"
#include "script/GameStateRecord.h"

namespace kovra {
namespace {

// from_chars must consume the whole text: "12x" fails because parsing stops at 'x', empty text and
// a leading '+' or space fail, and a value outside T's range fails, such as "4294967296" for a
// uint32_t.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Lists the same options ParseCommandLine accepts, with their defaults.
const char* UsageText() {
    return "usage: kovra [options]\n"
           "\n"
           "Runs a Kovra game folder (Config.pac and the other archives beside it).\n"
           "\n"
           "options:\n"
           "  --game DIR         the game folder; without it: the program's folder when it\n"
           "                     holds Config.pac, else the current folder when it does,\n"
           "                     else the bundled demo game\n"
           "  --headless         run without a window or display\n"
           "  --frames N         quit after N frames (paused ones included)\n"
           "  --fast             advance the clock one frame per update (no waiting)\n"
           "  --seed N           fix the seed of the pseudo-random generator\n"
           "  --input FILE       play scripted input from FILE\n"
           "  --screenshot FILE  write the last frame shown to FILE as PNG at exit\n"
           "  --dump-state FILE  write the script's state to FILE at exit: current script,\n"
           "                     entry, script state, call depth and game variables\n"
           "  --audio-out FILE   with --headless, write the sound the game plays to FILE\n"
           "                     (a WAV file, 44,100 Hz 16-bit stereo, complete at exit)\n"
           "  --warp SCRIPT[:ENTRY]  start the game at that script's entry (0 when not\n"
           "                     given) instead of the boot script\n"
           "  --set VAR=N        game variable VAR (0..999) starts at N; may be repeated\n"
           "  --scale MODE       how the picture fills a larger window: fit (the default,\n"
           "                     keeps the aspect), integer (whole factors only, sharp\n"
           "                     pixels) or stretch (the whole window)\n"
           "  --font-file FILE   draw every text with this font file, whatever face the\n"
           "                     settings name (pictures then match on every machine)\n"
           "  --dev              developer mode: errors of the scripts also show in a\n"
           "                     message box, and the game runs on\n"
           "  --verbose          print debug lines\n"
           "  --help             print this text\n";
}

ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Advancing i here makes the loop skip the consumed value; when the option is the last
        // argument, as in "kovra --game", it reports "--game needs a value".
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(option) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        // Help wins only if reached: "--help --frames x" gives Help, while "--frames x --help" has
        // already returned Error.
        if (option == "--help" || option == "-h") return ParseResult::Help;
        if (option == "--headless") {
            options.headless = true;
        } else if (option == "--fast") {
            options.fast = true;
        } else if (option == "--verbose") {
            options.verbose = true;
        } else if (option == "--dev") {
            options.dev = true;
        } else if (option == "--game") {
            if (!value(text)) return ParseResult::Error;
            options.gameFolder = text;
        } else if (option == "--font-file") {
            if (!value(text)) return ParseResult::Error;
            options.fontFile = text;
        } else if (option == "--input") {
            if (!value(text)) return ParseResult::Error;
            options.inputFile = text;
        } else if (option == "--screenshot") {
            if (!value(text)) return ParseResult::Error;
            options.screenshotFile = text;
        } else if (option == "--dump-state") {
            if (!value(text)) return ParseResult::Error;
            options.dumpStateFile = text;
        } else if (option == "--audio-out") {
            if (!value(text)) return ParseResult::Error;
            options.audioOutFile = text;
        } else if (option == "--warp") {
            if (!value(text)) return ParseResult::Error;
            // Splitting at the last colon keeps any earlier colons in the script name; "intro:3"
            // gives script "intro" and entry 3, "intro" leaves the entry at its default, and
            // "intro:" fails because the empty entry text is no number.
            const size_t colon = text.rfind(':');
            const std::string_view script = text.substr(0, colon);
            if (script.empty() || !text::Utf8ToSjis(script, options.warpScript) ||
                (colon != std::string_view::npos &&
                 (!ParseNumber(text.substr(colon + 1), options.warpEntry) || options.warpEntry < 0))) {
                error = "--warp needs SCRIPT or SCRIPT:ENTRY, not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
        } else if (option == "--set") {
            if (!value(text)) return ParseResult::Error;
            // Splits at the first '='; the variable must lie in 0..kGameVariables-1 while the
            // value may be any int32_t, so "12=-5" gives the pair (12, -5).
            const size_t equals = text.find('=');
            int32_t variable = 0, number = 0;
            if (equals == std::string_view::npos || !ParseNumber(text.substr(0, equals), variable) ||
                variable < 0 || variable >= GameStateRecord::kGameVariables ||
                !ParseNumber(text.substr(equals + 1), number)) {
                error = "--set needs VAR=N with a game variable 0.." +
                        std::to_string(GameStateRecord::kGameVariables - 1) + ", not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
            // Appended, so setting one variable twice leaves both pairs, in command-line order.
            options.gameVariables.emplace_back(variable, number);
        } else if (option == "--frames") {
            if (!value(text)) return ParseResult::Error;
            // Negative counts are refused, so the default -1 (run on) cannot be given; "--frames
            // 0" is accepted.
            if (!ParseNumber(text, options.frames) || options.frames < 0) {
                error = "--frames needs a number of frames, not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
        } else if (option == "--scale") {
            if (!value(text)) return ParseResult::Error;
            if (!platform::ParseScaleMode(text, options.scale)) {
                error = "--scale needs fit, integer or stretch, not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
        } else if (option == "--seed") {
            if (!value(text)) return ParseResult::Error;
            // Parsed as uint32_t, so "-1" and anything over 4294967295 fail; seedGiven tells an
            // explicit 0 apart from the default.
            if (!ParseNumber(text, options.seed)) {
                error = "--seed needs a number from 0 to 4294967295, not '" + std::string(text) + "'";
                return ParseResult::Error;
            }
            options.seedGiven = true;
        } else {
            // Anything else, bare arguments included, is an unknown option.
            error = "unknown option '" + std::string(option) + "'";
            return ParseResult::Error;
        }
    }
    return ParseResult::Run;
}

}  // namespace kovra
