#pragma once
// Runs of the built demo game in a copy of its folder, so that tests leave the build's own
// folder alone and can run side by side.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempFolder.h"

namespace kovra::test {

inline std::string DemoFolder() { return std::string(KOVRA_BINARY_DIR) + "/demo"; }

// Read by size rather than through stream iterators, which g++ 12 warns about falsely.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

inline void CopyDemo(const TempFolder& folder) {
    for (const char* name : {"Config.pac", "Voice.pac", "Stand.pac", "Face.pac", "System.pac", "Script.pac",
                             "Bgm.pac", "Visual.pac", "Se.pac", "Fake.bmp"}) {
        std::string text = ReadText(DemoFolder() + "/" + name);
        folder.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
}

enum class GameClock { Fast, Real };

#ifdef KOVRA_SANITIZED_PROGRAMS
inline constexpr const char* kRunLimit = "240";
#else
inline constexpr const char* kRunLimit = "60";
#endif

/// Runs the game in `folder` headless for up to `frames` frames, started from `startFolder`
/// when given, and returns what it printed. A run that does not end within a minute (four
/// under the sanitizers) is stopped and fails.
inline std::string RunGame(const TempFolder& folder, int frames, const std::string& extraOptions = "",
                           const std::string& startFolder = "", GameClock clock = GameClock::Fast) {
    // Each game copy takes its single-instance lock in its own folder, so that tests run in
    // parallel do not see each other as a second copy of the demo.
    std::string start = startFolder.empty() ? "" : "cd " + startFolder + " && ";
    auto result = RunProgram(start + "env XDG_RUNTIME_DIR=" + folder.Path() + " timeout " + kRunLimit + " " +
                             BuiltProgram("kovra") + " --headless" +
                             (clock == GameClock::Fast ? " --fast" : "") + " --frames " +
                             std::to_string(frames) + " --game " + folder.Path() + " " + extraOptions);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

}  // namespace kovra::test
