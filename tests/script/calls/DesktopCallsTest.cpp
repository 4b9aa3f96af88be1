/*
 * Runs each desktop call through a real script: the program pushes text arguments and makes one
 * engine call. The headless desktop, the game folder and the archive then show what the call did.
 * SetUp fills the game folder and the archive, makes the game folder current and registers the
 * calls. TearDown restores the previous current folder.
 */
#include "script/calls/DesktopCalls.h"

#include <gtest/gtest.h>

#include "script/ImageBuilder.h"
#include "fs/CPack.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"
#include "script/CScript.h"
#include "script/ScriptContext.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::Op;

// Runs the desktop calls in a game folder holding a document, a picture and a folder, with
// one file in the archives.
class DesktopCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so TearDown can restore it, since SetUp changes the process-wide current folder.
        previous_ = platform::CurrentFolder();
        ASSERT_TRUE(platform::MakeFolder(game_ / "manual"));
        game_.Write("manual/index.html", {1});
        game_.Write("wall.png", {2});
        ASSERT_TRUE(platform::MakeFolder(packed_ / "inner"));
        packed_.Write("Omake.txt", {'h', 'i'});
        // Omake.txt is in the archive but not in the game folder, which the export test depends
        // on.
        ASSERT_TRUE(pack_.AddFolder(packed_.Path()));
        ASSERT_TRUE(platform::SetCurrentFolder(game_.Path()));

        DesktopCallServices services;
        services.context = &context_;
        services.archive = &pack_;
        services.desktop = &desktop_;
        services.outputFolder = game_.Path();
        RegisterDesktopCalls(dispatcher_, services);
    }
    void TearDown() override { platform::SetCurrentFolder(previous_); }

    // Makes call `number` with the texts as its arguments.
    void CallWithTexts(uint32_t number, std::vector<std::string> texts) {
        std::vector<Instruction> code = {I(Op::Entry, 0)};
        // Text i is pushed as LoadImm i and then PushArg 1, so argument i names texts[i] of the
        // loaded parts.
        for (size_t i = 0; i < texts.size(); ++i) {
            code.push_back(I(Op::LoadImm, static_cast<int64_t>(i)));
            code.push_back(I(Op::PushArg, 1));
        }
        code.push_back(I(Op::CallEngine, CallOperand(number, static_cast<uint32_t>(texts.size()))));
        CScript runner(dispatcher_);
        test::LoadParts(runner, test::Parts(code, 1, texts));
        ASSERT_TRUE(runner.GoToEntry(0));
        uint64_t steps = 0;
        runner.Run(100, steps);
    }

    test::TempFolder game_, packed_;
    std::string previous_;
    CPack pack_;
    ScriptContext context_;
    platform::HeadlessDesktop desktop_;
    EngineCallDispatcher dispatcher_;
};

TEST_F(DesktopCallsTest, OpenDocumentTakesGameFilesAndWebAddressesOnly) {
    // Only two of these six reach the desktop. The first is the game file, found as
    // manual/index.html from the name and the third argument. The second is the web address,
    // passed on unchanged with its upper-case scheme and its space. Parent paths, absolute paths,
    // missing files and file addresses open nothing.
    CallWithTexts(57, {"index.html", "", "manual"});
    CallWithTexts(57, {"HTTPS://example.org/a b", "", ""});
    CallWithTexts(57, {"..\\..\\etc\\passwd", "", ""});
    CallWithTexts(57, {"/etc/passwd", "", ""});
    CallWithTexts(57, {"missing.html", "", ""});
    CallWithTexts(57, {"file:///etc/passwd", "", ""});
    ASSERT_EQ(desktop_.OpenedDocuments().size(), 2u);
    EXPECT_EQ(desktop_.OpenedDocuments()[0], platform::CurrentFolder() + "/manual/index.html");
    EXPECT_EQ(desktop_.OpenedDocuments()[1], "HTTPS://example.org/a b");
}

TEST_F(DesktopCallsTest, ExportFileWritesABareNameIntoTheGameFolder) {
    // The name matches the archive's Omake.txt despite the different case, and the copy is written
    // under the name the script gave.
    CallWithTexts(58, {"omake.TXT"});
    EXPECT_EQ(game_.Read("omake.TXT"), (std::vector<uint8_t>{'h', 'i'}));
    for (const char* refused : {"..\\Omake.txt", "inner\\Omake.txt", "Missing.txt"}) {
        CallWithTexts(58, {refused});
    }
    EXPECT_FALSE(platform::IsFile(game_.Path() + "/../Omake.txt"));
    EXPECT_FALSE(platform::IsFile(game_ / "Missing.txt"));
}

TEST_F(DesktopCallsTest, WallpaperAndNothingWhileReplaying) {
    CallWithTexts(59, {"wall.png"});
    CallWithTexts(59, {"manual\\index.html"});
    // Only the first of the two calls made a wallpaper, recorded as its full path under the
    // current folder.
    ASSERT_EQ(desktop_.Wallpapers().size(), 1u);
    EXPECT_EQ(desktop_.Wallpapers()[0], platform::CurrentFolder() + "/wall.png");

    context_.replayMode = true;
    CallWithTexts(57, {"index.html", "", "manual"});
    CallWithTexts(58, {"Omake.txt"});
    CallWithTexts(59, {"wall.png"});
    EXPECT_TRUE(desktop_.OpenedDocuments().empty());
    EXPECT_EQ(desktop_.Wallpapers().size(), 1u);
    EXPECT_FALSE(platform::IsFile(game_ / "Omake.txt"));
}

}  // namespace
}  // namespace kovra
