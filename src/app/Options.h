#pragma once
// The engine's command line.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DisplayRect.h"

namespace kovra {

struct Options {
    std::string gameFolder;      // --game DIR; empty: found as described in the usage text
    bool headless = false;       // --headless: no window, no display needed
    int64_t frames = -1;         // --frames N: quit after N updated frames; -1 runs on
    bool fast = false;           // --fast: the clock advances one frame interval per update
    bool seedGiven = false;      // --seed N: fixed seed for the pseudo-random generator
    uint32_t seed = 0;
    std::string inputFile;       // --input FILE: scripted input
    std::string screenshotFile;  // --screenshot FILE: PNG of the last frame shown
    std::string dumpStateFile;   // --dump-state FILE: the script's state as text at exit
    std::string audioOutFile;    // --audio-out FILE: the headless run's sound as a WAV file
    std::string warpScript;      // --warp SCRIPT[:ENTRY]: start there instead of the boot script (Shift-JIS)
    int32_t warpEntry = 0;
    /// --set VAR=N: game variables given their values before the first script starts.
    std::vector<std::pair<int32_t, int32_t>> gameVariables;
    std::string fontFile;        // --font-file FILE: every face draws with this font file
    bool verbose = false;        // --verbose: debug lines on stderr
    bool dev = false;            // --dev: script errors also show in a message box
    platform::ScaleMode scale = platform::ScaleMode::Fit;  // --scale: how the picture fills the window
    std::string startFolder = ".";  // where the engine was started: relative output paths start here
};

enum class ParseResult { Run, Help, Error };

/// Parses argv; on Error `error` says what was wrong.
ParseResult ParseCommandLine(int argc, const char* const* argv, Options& options,
                             std::string& error);

const char* UsageText();

}  // namespace kovra
