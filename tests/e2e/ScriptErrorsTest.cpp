// Errors met while a script runs name the source position they come from: the line maps the
// compiler writes beside the images travel in the archive with them. In developer mode the
// same text shows in a message box and the game runs on.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/DemoGame.h"
#include "support/RunProgram.h"

namespace kovra {
namespace {

using test::BuiltProgram;
using test::RunProgram;

TEST(ScriptErrors, NameTheSourceLineInTheScriptThatMadeThem) {
    test::TempFolder folder, work;
    test::CopyDemo(folder);
    // Two scripts in the demo's first update archive: one calls the other, which jumps to a
    // script that does not exist; back in the first, a jump to an entry that does not exist.
    std::ofstream(work / "Oops.kvs") << "entry 0 {\n    CallScript(\"Helper\", 0)\n    JumpEntry(7)\n}\n";
    std::ofstream(work / "Helper.kvs") << "// helps\nentry 0 {\n  JumpScript(\"Nowhere\", 0)\n  ReturnFromCall()\n}\n";
    auto compiled = RunProgram("cd " + work.Path() + " && " + BuiltProgram("kovra-tool") +
                               " compile -o scripts/ Oops.kvs Helper.kvs && " + BuiltProgram("kovra-tool") +
                               " pack -o " + folder / "Patch1.pac" + " scripts");
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;

    for (bool dev : {false, true}) {
        const std::string output =
            test::RunGame(folder, 10, std::string("--warp Oops") + (dev ? " --dev" : ""), folder.Path());
        for (const char* line : {"Helper.kvs:3:3: cannot start the script Nowhere: no such script image",
                                 "Oops.kvs:3:5: the script Oops has no entry 7"}) {
            EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
            // The headless message box prints its caption (the window title) and its text.
            EXPECT_EQ(output.find(std::string("Kovra デモ: ") + line) != std::string::npos, dev) << output;
        }
    }
}

}  // namespace
}  // namespace kovra
