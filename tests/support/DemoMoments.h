#pragma once
// Plays a part of the demo headless from a script entry (--warp) and compares the frames
// taken at chosen moments with their reference pictures.

#include <fstream>
#include <string>
#include <vector>

#include "gfx/CMemorySurface.h"
#include "support/DemoGame.h"
#include "support/Golden.h"

namespace kovra::test {

struct Moment {
    int frame;
    const char* name;  // of the screenshot and of its reference picture
};

/// Runs the demo copy in `folder` from `warp` for `frames` frames with a screenshot at each
/// moment, the player's `input` lines and a state dump ("state.txt" in the folder), then
/// expects every screenshot to match its golden.
inline void ExpectMomentsMatchGoldens(const TempFolder& folder, const std::string& warp,
                                      int frames, const std::vector<Moment>& moments,
                                      const std::string& playerInput = "") {
    std::ofstream input(folder / "input.txt");
    input << playerInput;
    for (const Moment& m : moments) input << m.frame << " screenshot " << m.name << "\n";
    input.close();
    RunGame(folder, frames, "--warp " + warp + " --input input.txt --dump-state state.txt",
            folder.Path());
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        CMemorySurface picture;
        ASSERT_TRUE(LoadGoldenPicture(folder / (std::string(m.name) + ".png"), picture));
        ExpectGolden(picture, m.name);
    }
}

}  // namespace kovra::test
