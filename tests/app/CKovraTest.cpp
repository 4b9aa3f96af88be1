#include "app/CKovra.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "app/CMain.h"
#include "app/EngineContext.h"
#include "app/ProgramEntry.h"
#include "app/SystemTexts.h"
#include "fs/PacWriter.h"
#include "sound/SystemSounds.h"
#include "sound/WavFile.h"
#include "platform/FileSystem.h"
#include "platform/HeadlessDesktop.h"
#include "platform/HeadlessWindow.h"
#include "scene/AnimeFile.h"
#include "script/ScriptImageWriter.h"
#include "support/CountingAllocator.h"
#include "support/TempFolder.h"

namespace kovra {
namespace {

using platform::PlatformEvent;

PlatformEvent CKovraTestKey(PlatformEvent::Type type, key::Code code) {
    PlatformEvent event;
    event.type = type;
    event.key = code;
    return event;
}

// A headless engine on a manual clock, run inside a fresh game folder.
class CKovraTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = platform::CurrentFolder();
        ASSERT_TRUE(platform::SetCurrentFolder(folder_.Path()));
        context_.desktop = &desktop_;
        context_.clock = &clock_;
        context_.system.SetText(sysitem::kWindowTitle, "\x83\x51\x81\x5B\x83\x80");  // "ゲーム"
        for (int n = 0; n < 8; ++n) {
            context_.system.SetText(sysitem::kFirstUpdateArchiveName + n, "Patch" + std::to_string(n));
        }
        context_.system.SetInt(sysitem::kGameWidth, 800);
        context_.system.SetInt(sysitem::kGameHeight, 600);
        context_.options.frames = 3;
        context_.system.SetText(sysitem::kStartScriptName, "Start");
        WriteArchives();
    }

    // Every archive the main mount requires, empty but for the boot script and the system
    // sounds start-up needs; update archives named but absent.
    static void WriteArchives() {
        for (const char* name : {"Voice", "Stand", "Face", "System", "Bgm", "Visual", "Config"}) {
            PacWriter empty;
            ASSERT_TRUE(empty.Open(std::string(name) + ".pac", PacMethod::Stored));
            ASSERT_TRUE(empty.Commit());
        }
        WriteSystemSounds();
        WriteBootScript();
    }

    // Eight sounds of four silent frames each.
    static void WriteSystemSounds() {
        const std::vector<uint8_t> silence = EncodeWav(WaveFormat::Pcm16(1, 22050), std::vector<uint8_t>(8, 0));
        PacWriter writer;
        ASSERT_TRUE(writer.Open("Se.pac", PacMethod::Stored));
        for (const char* name : SystemSounds::kNames) {
            ASSERT_TRUE(writer.Add(std::string(name) + ".wav", silence.data(), silence.size()));
        }
        ASSERT_TRUE(writer.Commit());
    }

    // The boot script counts its frames in game variable 0: a loop around a one-frame wait.
    static void WriteBootScript() {
        auto call = [](uint32_t number, uint32_t count) {
            return Instruction{static_cast<uint32_t>(OpCode::CallEngine), number | (count << 16)};
        };
        auto op = [](OpCode code, int32_t operand = 0) {
            return Instruction{static_cast<uint32_t>(code), static_cast<uint32_t>(operand)};
        };
        ScriptImageParts parts;
        parts.variableNames = {"frames"};
        parts.instructions = {
            op(OpCode::Entry, 0), op(OpCode::LabelA, 1),
            op(OpCode::LoadImm, 0), op(OpCode::PushArg), op(OpCode::IncVar, 0), op(OpCode::LoadVar, 0),
            op(OpCode::PushArg), call(318, 2),  // SetGameVariable(0, frames)
            op(OpCode::LoadImm, 1), op(OpCode::PushArg), op(OpCode::LoadImm, 2), op(OpCode::PushArg),
            call(15, 2),  // Wait(1 frame)
            op(OpCode::JumpA, 1)};
        std::vector<uint8_t> image = WriteScriptImage(parts);
        PacWriter writer;
        ASSERT_TRUE(writer.Open("Script.pac", PacMethod::Stored));
        ASSERT_TRUE(writer.Add("Start", image.data(), image.size()));
        ASSERT_TRUE(writer.Commit());
    }
    int32_t GameVariable(int n) { return context_.main->Script().record->gameVariables[n]; }
    // Another run of the same game on the same desktop and clock.
    void PrepareNextRun(EngineContext& next, int64_t frames) {
        next.desktop = &desktop_;
        next.clock = &clock_;
        next.system = context_.system;
        next.options.frames = frames;
    }
    void TearDown() override { platform::SetCurrentFolder(previousFolder_); }

    platform::HeadlessWindow& Window() {
        return static_cast<platform::HeadlessWindow&>(*context_.mainWindow);
    }
    static PlatformEvent Key(PlatformEvent::Type type, key::Code code) { return CKovraTestKey(type, code); }

    test::TempFolder folder_;
    std::string previousFolder_;
    platform::HeadlessDesktop desktop_;
    platform::ManualClock clock_;
    EngineContext context_;
};

TEST_F(CKovraTest, StartsRunsTheFramesAskedForAndShutsDown) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    EXPECT_TRUE(platform::IsFolder("Save"));
    EXPECT_EQ(context_.saveFolder, "Save");
    EXPECT_TRUE(Window().IsShown());
    EXPECT_EQ(Window().Title(), context_.system.WindowTitle());
    EXPECT_EQ(Window().ClientWidth(), 800);

    Window().Move(120, 80);
    app.RunMessageLoop();
    EXPECT_EQ(app.Pacer().UpdatedFrames(), 3u);
    EXPECT_EQ(GameVariable(0), 3);  // the boot script ran once a frame
    EXPECT_EQ(context_.config.Get(settings::kPlayFrames), 3);
    EXPECT_EQ(clock_.NowMs(), 50u);  // --fast time: one interval per update

    app.Exit();
    EXPECT_EQ(context_.main, nullptr);
    EXPECT_EQ(context_.mainWindow, nullptr);
    EXPECT_EQ(context_.config.WindowLeft(), 120);  // the window's place is kept for the next run
    EXPECT_EQ(context_.config.WindowTop(), 80);
}

TEST_F(CKovraTest, StartUpKeepsTheLoadingIndicatorInTheSharedCaches) {
    AnimeData loading;
    loading.patterns.resize(1);
    std::vector<uint8_t> bytes = EncodeAnime(loading);
    PacWriter system;
    ASSERT_TRUE(system.Open("System.pac", PacMethod::Stored));
    ASSERT_TRUE(system.Add("Spinner", bytes.data(), bytes.size()));
    ASSERT_TRUE(system.Commit());
    context_.system.SetText(sysitem::kLoadingAnimation, "Spinner");

    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    ASSERT_NE(context_.loadingIndicator, nullptr);
    EXPECT_EQ(context_.animes->TotalReferences(), 1);
    EXPECT_EQ(LoadAnime(*context_.animes, "Spinner"), context_.loadingIndicator);  // shared, not loaded again
    app.Exit();
    EXPECT_EQ(context_.loadingIndicator, nullptr);
    EXPECT_EQ(context_.animes, nullptr);
}

// A boot script that cannot start is missing game data: the player sees the same box.
TEST_F(CKovraTest, StartUpFailsWithoutItsBootScript) {
    context_.system.SetText(sysitem::kStartScriptName, "Missing");
    context_.system.SetText(sysitem::kMissingArchiveMessage, "reinstall please");
    CKovra app(context_);
    EXPECT_FALSE(app.Init());
    ASSERT_EQ(desktop_.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(desktop_.MessageBoxTexts()[0], "reinstall please");
}

TEST_F(CKovraTest, SettingsAreWrittenAtShutdownAndReadAtTheNextStart) {
    {
        CKovra app(context_);
        ASSERT_TRUE(app.Init());
        EXPECT_TRUE(platform::IsFile("Save/Config.dat"));  // a first start writes the defaults
        Window().Move(120, 80);
        app.RunMessageLoop();
        app.Exit();
    }
    // A run killed while writing a save left this behind; the next start clears it.
    folder_.Write("Save/Save001.dat.tmp.k1LLed", {1, 2, 3});
    EngineContext next;
    PrepareNextRun(next, 2);
    CKovra app(next);
    ASSERT_TRUE(app.Init());
    EXPECT_FALSE(platform::IsFile("Save/Save001.dat.tmp.k1LLed"));
    EXPECT_EQ(next.config.Get(settings::kPlayFrames), 3);  // the play time adds up over runs
    int left = 0, top = 0;
    next.mainWindow->GetPosition(left, top);
    EXPECT_EQ(left, 120);
    EXPECT_EQ(top, 80);
    app.RunMessageLoop();
    app.Exit();
    UserSettings stored;
    ASSERT_TRUE(stored.ReadFile("Save", next.system));
    EXPECT_EQ(stored.Get(settings::kPlayFrames), 5);
}

// Full screen neither takes nor leaves a window place: the one saved before stays.
TEST_F(CKovraTest, OnlyAShownWindowedWindowKeepsItsPlace) {
    {
        CKovra first(context_);
        ASSERT_TRUE(first.Init());
        first.Exit();
    }
    UserSettings settings;
    ASSERT_TRUE(settings.ReadFile("Save", context_.system));
    settings.Set(settings::kFullScreen, 1);
    settings.SetWindowPosition(120, 80);
    ASSERT_TRUE(settings.WriteFile("Save"));

    EngineContext next;
    PrepareNextRun(next, 2);
    CKovra app(next);
    ASSERT_TRUE(app.Init());
    auto& window = static_cast<platform::HeadlessWindow&>(*next.mainWindow);
    EXPECT_TRUE(window.IsFullScreen());
    app.RunMessageLoop();
    app.Exit();
    ASSERT_TRUE(settings.ReadFile("Save", context_.system));
    EXPECT_EQ(settings.Get(settings::kFullScreen), 1);
    EXPECT_EQ(settings.WindowLeft(), 120);
    EXPECT_EQ(settings.WindowTop(), 80);
}

// Pacing on the display is only for presenters that wait on a 60 Hz blank; headless ones do
// not, so the timer keeps the 16, 17, 17 ms steps even with the setting on.
TEST_F(CKovraTest, RefreshSyncPacesOnTheTimerWhenPresentingDoesNotWait) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    context_.config.Set(settings::kRefreshSyncMode, 1);
    uint32_t start = clock_.NowMs();
    app.RunMessageLoop();
    EXPECT_EQ(clock_.NowMs() - start, 50u);
}

TEST_F(CKovraTest, F4TogglesFullScreenUnlessAltIsHeld) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    desktop_.PushEvent(Key(PlatformEvent::Type::KeyDown, key::kF4));
    context_.options.frames = 2;  // the key stays down: one toggle, on the press
    app.RunMessageLoop();
    EXPECT_TRUE(Window().IsFullScreen());

    desktop_.PushEvent(Key(PlatformEvent::Type::KeyUp, key::kF4));
    desktop_.PushEvent(Key(PlatformEvent::Type::KeyDown, key::kLeftAlt));
    desktop_.PushEvent(Key(PlatformEvent::Type::KeyDown, key::kF4));
    context_.options.frames = 4;
    app.RunMessageLoop();
    EXPECT_TRUE(Window().IsFullScreen());
}

// Presses `code` in the next frame and lets it go in the one after.
void Tap(platform::HeadlessDesktop& desktop, CKovra& app, EngineContext& context, key::Code code) {
    desktop.PushEvent(CKovraTestKey(PlatformEvent::Type::KeyDown, code));
    context.options.frames = static_cast<int64_t>(app.Pacer().ElapsedFrames()) + 1;
    app.RunMessageLoop();
    desktop.PushEvent(CKovraTestKey(PlatformEvent::Type::KeyUp, code));
    context.options.frames += 1;
    app.RunMessageLoop();
}

TEST_F(CKovraTest, F3WritesTheFirstFreeScreenshotNumber) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    for (const char* name : {"Screen001.bmp", "Screen002.bmp"}) folder_.Write(name, std::vector<uint8_t>{1});
    Tap(desktop_, app, context_, key::kF3);
    EXPECT_TRUE(platform::IsFile("Screen003.bmp"));
    EXPECT_FALSE(platform::IsFile("Screen004.bmp"));
    for (int n = 4; n <= 999; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Screen%03d.bmp", n);
        folder_.Write(name, std::vector<uint8_t>{1});
    }
    ASSERT_TRUE(platform::RemoveFile("Screen500.bmp"));
    Tap(desktop_, app, context_, key::kF3);
    EXPECT_TRUE(platform::IsFile("Screen500.bmp"));  // the first gap
    Tap(desktop_, app, context_, key::kF3);  // every number taken: nothing happens
}

// F1 hides the game behind Fake.bmp, or black without it, and holds the game still.
TEST_F(CKovraTest, TheBossKeyHidesAndHoldsTheGameUntilPressedAgain) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    Window().ShowSystemCursor(false);
    context_.options.frames = 2;
    app.RunMessageLoop();
    Tap(desktop_, app, context_, key::kF1);
    EXPECT_TRUE(context_.main->Boss().IsActive());
    EXPECT_EQ(Window().Title(), texts::kBossTitle);
    EXPECT_TRUE(Window().IsSystemCursorShown());
    int32_t frozen = GameVariable(0);
    context_.options.frames += 5;
    app.RunMessageLoop();
    EXPECT_EQ(GameVariable(0), frozen);
    EXPECT_EQ(context_.draw->GetScreenSurface().GetPixel(10, 10) & 0xFFFFFF, 0u);  // no Fake.bmp: black

    Tap(desktop_, app, context_, key::kF1);
    EXPECT_FALSE(context_.main->Boss().IsActive());
    EXPECT_EQ(Window().Title(), context_.system.WindowTitle());
    EXPECT_FALSE(Window().IsSystemCursorShown());
    context_.options.frames += 3;
    app.RunMessageLoop();
    EXPECT_GT(GameVariable(0), frozen);
}

// Once running, a frame (input, script, scene, composition, presentation) allocates nothing.
TEST_F(CKovraTest, SteadyFramesAllocateNothing) {
    context_.options.frames = -1;
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    for (int frame = 0; frame < 10; ++frame) app.IdleFrame();
    long allocations = 0;
    {
        test::CountingAllocations counting;
        for (int frame = 0; frame < 10; ++frame) app.IdleFrame();
        allocations = counting.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(GameVariable(0), 20);  // the frames ran
}

TEST_F(CKovraTest, ScriptedInputDrivesTheFrames) {
    std::string error;
    ASSERT_TRUE(context_.scriptedInput.Parse("2 key down F4\n3 key up F4\n", error)) << error;
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    context_.options.frames = 1;
    app.RunMessageLoop();
    EXPECT_FALSE(Window().IsFullScreen());  // frame 1 saw nothing yet
    context_.options.frames = 3;
    app.RunMessageLoop();
    EXPECT_TRUE(Window().IsFullScreen());
    EXPECT_TRUE(context_.scriptedInput.Finished());
}

// An inactive window holds the game still, but the frames scripted input and the frame limit
// count keep passing, so a scripted activation arrives and every run ends.
TEST_F(CKovraTest, PausedFramesCountForScriptedInputAndTheFrameLimit) {
    struct Case {
        const char* script;
        int32_t updates;  // what the boot script counted
    } cases[] = {
        {"3 window deactivate\n6 window activate\n", 7},  // paused in frames 3, 4 and 5
        {"3 window deactivate\n", 2},                      // never resumed, still ends
        {"", 10},
    };
    for (const Case& c : cases) {
        EngineContext context;
        PrepareNextRun(context, 10);
        std::string error;
        ASSERT_TRUE(context.scriptedInput.Parse(c.script, error)) << error;
        uint32_t start = clock_.NowMs();
        CKovra app(context);
        ASSERT_TRUE(app.Init());
        app.RunMessageLoop();
        EXPECT_EQ(app.Pacer().ElapsedFrames(), 10u) << c.script;
        EXPECT_EQ(context.main->Script().record->gameVariables[0], c.updates) << c.script;
        // --fast time: a paused frame sleeps one interval, like a running one
        EXPECT_GE(clock_.NowMs() - start, 160u) << c.script;
        app.Exit();
    }
}

TEST_F(CKovraTest, ClosingTheWindowAsksFirst) {
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    PlatformEvent close;
    close.type = PlatformEvent::Type::CloseRequest;
    desktop_.PushEvent(close);
    app.RunMessageLoop();  // nobody answers a headless box: No, so the game runs on
    ASSERT_EQ(desktop_.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(desktop_.MessageBoxTexts()[0], texts::kQuitQuestion);
    EXPECT_EQ(app.Pacer().UpdatedFrames(), 3u);
}

TEST_F(CKovraTest, QuitModeEndsTheLoop) {
    context_.options.frames = -1;
    CKovra app(context_);
    ASSERT_TRUE(app.Init());
    context_.gameMode = gamemode::kQuit;
    app.RunMessageLoop();
    EXPECT_EQ(app.Pacer().UpdatedFrames(), 1u);
}

TEST_F(CKovraTest, MissingGameDefinitionShowsTheMessageAndExitsCleanly) {
    EXPECT_EQ(RunProgramEntry(context_), kExitFailed);
    ASSERT_EQ(desktop_.MessageBoxTexts().size(), 1u);
    EXPECT_EQ(desktop_.MessageBoxTexts()[0], texts::kConfigLoadFailed);
    EXPECT_FALSE(platform::IsFolder("Save"));  // nothing else was created
}

TEST(Options, ParsesTheCommandLine) {
    const char* argv[] = {"kovra", "--game", "g", "--headless", "--frames", "10", "--fast",
                          "--seed", "42", "--input", "i.txt", "--screenshot", "s.png", "--verbose",
                          "--audio-out", "a.wav"};
    Options options;
    std::string error;
    ASSERT_EQ(ParseCommandLine(16, argv, options, error), ParseResult::Run);
    EXPECT_EQ(options.audioOutFile, "a.wav");
    EXPECT_EQ(options.gameFolder, "g");
    EXPECT_TRUE(options.headless && options.fast && options.verbose && options.seedGiven);
    EXPECT_EQ(options.frames, 10);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.inputFile, "i.txt");
    EXPECT_EQ(options.screenshotFile, "s.png");

    struct Bad {
        std::vector<const char*> argv;
        const char* error;
    } bad[] = {
        {{"kovra", "--bogus"}, "unknown option '--bogus'"},
        {{"kovra", "--frames"}, "--frames needs a value"},
        {{"kovra", "--frames", "-3"}, "--frames needs a number of frames, not '-3'"},
        {{"kovra", "--seed", "x"}, "--seed needs a number from 0 to 4294967295, not 'x'"},
    };
    for (const Bad& b : bad) {
        Options o;
        EXPECT_EQ(ParseCommandLine(static_cast<int>(b.argv.size()), b.argv.data(), o, error),
                  ParseResult::Error);
        EXPECT_EQ(error, b.error);
    }
    const char* help[] = {"kovra", "--help"};
    EXPECT_EQ(ParseCommandLine(2, help, options, error), ParseResult::Help);
}

}  // namespace
}  // namespace kovra
