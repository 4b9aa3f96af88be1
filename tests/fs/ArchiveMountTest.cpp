/*
 * Tests how the game's archives are mounted into one CPack: the order of the mount table, with
 * update archives mounted first, how an empty update name stops the mount, how a missing or
 * damaged required archive asks the user, and how archives come from a disc folder. The fixture
 * moves the working directory into a temporary folder and writes one small stored archive for each
 * standard name. Each archive holds its own "<name>.txt" and a "shared.txt", so a test can tell
 * from the content which archive supplied a name. ScriptedDesktop lets a test answer message boxes
 * and change files between them. The last test reads the configuration twice, the second time with
 * the update names chosen by the first read.
 */
#include "fs/ArchiveMount.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "fs/CFile.h"
#include "fs/PacWriter.h"
#include "platform/HeadlessDesktop.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

// A desktop whose message boxes run a test's action and give its answer.
class ScriptedDesktop final : public platform::IDesktop {
public:
    // Called once for each box; its result becomes the box's answer, and it may write files before
    // it answers.
    std::function<platform::MessageBoxResult()> onBox;
    // Counts the boxes shown so far, so onBox can act on a given box.
    int boxes = 0;
    std::string lastText, lastCaption;

    std::unique_ptr<platform::IWindow> CreateMainWindow(std::string_view, int, int) override {
        return nullptr;
    }
    platform::MessageBoxResult ShowMessageBox(platform::IWindow*, std::string_view text,
                                              std::string_view caption,
                                              platform::MessageBoxButtons buttons,
                                              platform::MessageBoxIcon) override {
        ++boxes;
        lastText = text;
        lastCaption = caption;
        // Every box in these tests must offer OK and Cancel.
        EXPECT_EQ(buttons, platform::MessageBoxButtons::OkCancel);
        return onBox();
    }
    bool PollEvent(platform::PlatformEvent&) override { return false; }
    void PostQuit() override {}
    void PushEvent(const platform::PlatformEvent&) override {}
    void GetVirtualDesktopSize(int&, int&) const override {}
    void GetUsableDesktopSize(int&, int&) const override {}
    bool OpenDocument(const std::string&) override { return false; }
    bool SetWallpaper(const std::string&) override { return false; }
};

class ArchiveMountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Archives are written and mounted by bare relative names, so the working directory moves
        // into the temporary folder; TearDown restores the previous one.
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        for (const char* name :
             {"Voice", "Stand", "Face", "System", "Script", "Bgm", "Visual", "Se", "Config"}) {
            WriteArchive(name, name);
        }
        // No update archive exists until a test writes it, and the first test mounts with only Up1
        // and Up3 written, so absent update archives are passed over.
        settings_.updateArchives = {"Up1", "Up2", "Up3", "Up4", "Up5", "Up6", "Up7", "Up8"};
        settings_.discVolumeLabel = "KOVRA_DISC";
        settings_.missingArchiveMessage = "disc please";
        settings_.windowTitle = "Demo";
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    // An archive holding "<name>.txt" and a "shared.txt" that says which archive it is.
    void WriteArchive(const std::string& name, const std::string& content,
                      const std::string& folder = "") {
        PacWriter writer;
        ASSERT_TRUE(
            writer.Open((folder.empty() ? "" : folder + "/") + name + ".pac", PacMethod::Stored));
        writer.Add(name + ".txt", reinterpret_cast<const uint8_t*>(content.data()), content.size());
        writer.Add("shared.txt", reinterpret_cast<const uint8_t*>(content.data()), content.size());
        ASSERT_TRUE(writer.Commit());
    }

    // Reads an entry whole, or gives "<missing>" when the pack has no such name, so a failed
    // lookup shows plainly in an expectation.
    static std::string Text(const CPack& pack, const std::string& name) {
        CFile file;
        if (!file.OpenEntry(pack, name)) return "<missing>";
        std::string text(file.Size(), '\0');
        file.Read(static_cast<uint32_t>(text.size()), text.data());
        return text;
    }

    test::TempFolder folder_;
    std::filesystem::path previous_;
    MainMountSettings settings_;
    // This finder never finds a disc: it returns an empty path whatever the label.
    DiscFinder noDisc_ = [](std::string_view) { return std::string(); };
};

TEST_F(ArchiveMountTest, UpdatesComeFirstInReverseOrder) {
    // 21 rows: the eight update names in reverse (Up8 at row 0, Up1 at row 7), then the standard
    // rows; Movie at row 17 may come from a folder, Thumbnail at row 11 is optional, Config at row
    // 19 is required, and row 20 has an empty name.
    auto table = BuildArchiveMountTable(settings_.updateArchives);
    ASSERT_EQ(table.size(), 21u);
    EXPECT_EQ(table[0].name, "Up8");
    EXPECT_EQ(table[7].name, "Up1");
    EXPECT_EQ(table[17].name, "Movie");
    EXPECT_TRUE(table[17].folderFallback);
    EXPECT_FALSE(table[11].required);  // Thumbnail
    EXPECT_TRUE(table[19].required);   // Config
    EXPECT_EQ(table[20].name, "");

    WriteArchive("Up1", "first update");
    WriteArchive("Up3", "third update");
    std::filesystem::create_directories("Movie/op");
    folder_.Write("Movie/op/op.mpg", {1, 2});
    CPack pack;
    platform::HeadlessDesktop desktop;
    ASSERT_TRUE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
    // Every archive holds shared.txt; Up3 sits at row 5, ahead of Up1 at row 7 and the standard
    // archives, so its copy is the one found.
    EXPECT_EQ(Text(pack, "shared.txt"), "third update");
    EXPECT_EQ(Text(pack, "up1.txt"), "first update");
    EXPECT_EQ(Text(pack, "config.txt"), "Config");
    // The Movie row falls back to the Movie folder, and its nested op.mpg is found by its bare
    // name in another case.
    EXPECT_EQ(Text(pack, "OP.MPG"), std::string("\x01\x02", 2));
    EXPECT_TRUE(desktop.MessageBoxTexts().empty());
}

TEST_F(ArchiveMountTest, AnEmptyUpdateNameHidesTheRowsAfterIt) {
    // Index 7 is Up8, mounted at row 0; an empty name there stops the mount before any archive,
    // yet the mount still succeeds, with no entries.
    settings_.updateArchives[7] = "";  // row 0
    CPack pack;
    platform::HeadlessDesktop desktop;
    EXPECT_TRUE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
    EXPECT_EQ(pack.EntryCount(), 0u);

    settings_.updateArchives = {"Up1", "", "Up3", "Up4", "Up5", "Up6", "Up7", "Up8"};
    WriteArchive("Up1", "first update");
    EXPECT_TRUE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
    EXPECT_EQ(pack.Find("Up1.txt"), nullptr);  // row 6 was empty: Up1 and Voice are never reached
    EXPECT_EQ(pack.Find("voice.txt"), nullptr);
}

TEST_F(ArchiveMountTest, MissingRequiredArchiveAsksUntilCancelled) {
    // Bgm is required, so its absence shows a box with missingArchiveMessage.
    std::filesystem::remove("Bgm.pac");
    {
        CPack pack;
        platform::HeadlessDesktop desktop;  // answers Cancel
        EXPECT_FALSE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
        ASSERT_EQ(desktop.MessageBoxTexts().size(), 1u);
        EXPECT_EQ(desktop.MessageBoxTexts()[0], "disc please");
        EXPECT_EQ(pack.Find("se.txt"), nullptr);  // the mount ended there
    }
    // OK retries the same row: the second attempt finds the archive the user put back.
    ScriptedDesktop desktop;
    // The first box is answered OK with nothing changed, so the same row is tried again and a
    // second box appears; Bgm.pac is written during that box, so the next attempt finds it and the
    // mount goes on to Se.
    desktop.onBox = [&] {
        if (desktop.boxes == 2) WriteArchive("Bgm", "Bgm");
        return platform::MessageBoxResult::Ok;
    };
    CPack pack;
    EXPECT_TRUE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
    EXPECT_EQ(desktop.boxes, 2);
    // The caption of the box is the window title from the settings.
    EXPECT_EQ(desktop.lastCaption, "Demo");
    EXPECT_EQ(Text(pack, "bgm.txt"), "Bgm");
    EXPECT_EQ(Text(pack, "se.txt"), "Se");
}

// A damaged archive gets the same box as a missing one, but the log says what is wrong.
TEST_F(ArchiveMountTest, ADamagedArchiveIsLoggedAsDamaged) {
    // Nine bytes that are not an archive take the place of Bgm.pac.
    folder_.Write("Bgm.pac", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'a', 'c'});
    CPack pack;
    platform::HeadlessDesktop desktop;
    // The log goes to stderr, which is captured so its wording can be checked.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MountMainArchives(pack, settings_, desktop, nullptr, noDisc_));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Bgm.pac is damaged and cannot be used"), std::string::npos) << log;
    EXPECT_EQ(log.find("not found"), std::string::npos) << log;
    ASSERT_EQ(desktop.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(desktop.MessageBoxTexts()[0], "disc please");
}

TEST_F(ArchiveMountTest, ArchivesMissingHereComeFromTheDisc) {
    // Bgm and Se move from the working folder into disc, and an ed.mpg is placed in disc/movie.
    std::filesystem::create_directories("disc/movie");
    for (const char* name : {"Bgm", "Se"}) {
        std::filesystem::remove(std::string(name) + ".pac");
        WriteArchive(name, std::string("disc ") + name, "disc");
    }
    folder_.Write("disc/movie/ed.mpg", {3});
    int searches = 0;
    // The finder checks that it is asked for discVolumeLabel and returns the disc root; searches
    // counts its calls.
    DiscFinder finder = [&](std::string_view label) {
        ++searches;
        EXPECT_EQ(label, "KOVRA_DISC");
        return folder_.Path() + "/disc";
    };
    CPack pack;
    platform::HeadlessDesktop desktop;
    ASSERT_TRUE(MountMainArchives(pack, settings_, desktop, nullptr, finder));
    EXPECT_EQ(searches, 1);  // the disc root is found once
    EXPECT_EQ(Text(pack, "bgm.txt"), "disc Bgm");
    EXPECT_EQ(Text(pack, "se.txt"), "disc Se");
    // ed.mpg comes from the disc's movie folder, although no Movie folder exists in the working
    // folder.
    EXPECT_EQ(Text(pack, "ed.mpg"), "\x03");
    EXPECT_TRUE(desktop.MessageBoxTexts().empty());
}

TEST_F(ArchiveMountTest, ConfigurationSequenceRereadsWithUpdatesAhead) {
    // Writes a zlib archive holding only System.dat with the given text.
    auto writeDefinition = [](const std::string& archive, const std::string& definition) {
        PacWriter writer;
        ASSERT_TRUE(writer.Open(archive, PacMethod::Zlib));
        writer.Add("System.dat", reinterpret_cast<const uint8_t*>(definition.data()),
                   definition.size());
        ASSERT_TRUE(writer.Commit());
    };
    writeDefinition("Config.pac", "original");
    writeDefinition("Patch2.pac", "patched twice");
    writeDefinition("Patch1.pac", "patched once");
    std::vector<std::string> seen;
    // The first, non-final read sees only Config.pac and chooses the update names; the final read
    // then finds System.dat in Patch2 ahead of Patch1 and Config, and neither the empty names nor
    // the absent Missing stop it.
    auto reader = [&](const CPack& pack, bool final, UpdateArchiveNames& updates) {
        seen.push_back(Text(pack, "system.dat") + (final ? " (final)" : ""));
        if (!final) updates = {"Patch1", "Patch2", "", "Missing", "", "", "", ""};
        return true;
    };
    ASSERT_TRUE(ReadThroughConfigurationArchive(reader));
    // The eighth name is mounted first, so the second update wins over the first.
    EXPECT_EQ(seen, (std::vector<std::string>{"original", "patched twice (final)"}));

    // Without Config.pac the sequence fails even though both patches are still present.
    std::filesystem::remove("Config.pac");
    EXPECT_FALSE(ReadThroughConfigurationArchive(reader));
}

}  // namespace
}  // namespace kovra
