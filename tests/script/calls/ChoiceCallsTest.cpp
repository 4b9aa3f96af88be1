// The choice and button-menu calls: what they record, the menus they open unless replaying,
// the game mode around a menu, the ends of their waits, and the button callback.

#include "script/calls/ChoiceCalls.h"

#include <gtest/gtest.h>

#include <cstring>

#include "CallDriver.h"
#include "input/LogicalButtons.h"
#include "script/CScript.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "ui/ChoiceSupport.h"

namespace kovra {
namespace {

using test::CallOperand;
using test::I;
using test::Op;
using test::Sjis;

// Registers the choice calls on a dispatcher and drives them as a script would, through a fixture
// that owns the script context, a main runner and a scheduler. Call 154 stores choice texts in the
// record, 155 opens the choice menu, and 156 opens the button menu. Each sets a waiting script
// state that the scheduler releases on a later Tick once the menu has finished. The fixture wires
// its own mode fields and counters into ChoiceCallServices, so each test can see the game mode
// being saved and restored, focus being cleared, and autosaves being taken. RunButtonCallback runs
// a script entry chosen by the record and must leave the runner back at the menu's block.
constexpr uint32_t kAutoRead = 0x4000;
// A call the scene counts (the message box's number; no message calls are registered here).
constexpr uint32_t kCounting = 23;

// ChoiceScene supplies the menus, settings, input and frames, and CallDriver supplies dispatch;
// calls points at the fields below, so every dispatched call writes into this fixture.
struct ChoiceCallScene : test::ChoiceScene, test::CallDriver {
    ScriptContext context;
    PersistentScriptData scriptData{folder / "Script.dat"};
    CScript mainRunner{dispatcher};
    // The loader refuses every name, so only what a test loads into mainRunner ever runs.
    ScriptScheduler scheduler{
        context, mainRunner, scriptData, [](std::string_view, CDecode&) { return false; }, {}};
    // The game mode starts at kAutoRead and the saved mode at 1, so a menu's save of the mode and
    // its switch to 1 both show.
    uint32_t gameMode = kAutoRead, savedMode = 1;
    bool autoSaveRequested = false;
    int focusCleared = 0, autoSaves = 0, counted = 0;
    ChoiceCallServices calls;

    ChoiceCallScene() {
        // Parameter variables start at 20, so the two numbers passed to RunButtonCallback land in
        // gameVariables[20] and [21].
        definition.SetInt(sysitem::kFirstParameterVariable, 20);
        definition.SetInt(sysitem::kFirstParameterVariable + 1, 21);
        calls.context = &context;
        calls.menus = &menus;
        calls.mainRunner = &mainRunner;
        calls.definition = &definition;
        calls.settings = &settings;
        calls.gameMode = &gameMode;
        calls.savedMode = &savedMode;
        calls.autoSaveRequested = &autoSaveRequested;
        calls.clearWidgetFocus = [this] { ++focusCleared; };
        calls.autoSave = [this] { ++autoSaves; };
        RegisterChoiceCalls(dispatcher, scheduler, calls);
        // Each counted call returns the running total, letting a test count how many times script
        // code reached it.
        dispatcher.Register(kCounting, [this](const EngineCall&) { return ++counted; });
    }
    GameStateRecord& Record() { return *context.record; }
    void Tick() { scheduler.TickScript({}); }
};

TEST(ChoiceCalls, SetChoiceTextCopiesCutsAndIgnoresOtherSlots) {
    ChoiceCallScene scene;
    // One byte plus 35 two-byte characters makes 71 bytes.
    std::string long_text = "a";
    for (int i = 0; i < 35; ++i) long_text += Sjis("あ");
    scene.SetTexts({Sjis("はい"), long_text});
    scene.Dispatch(154, {3, test::CallDriver::Text(0)});
    scene.Dispatch(154, {15, test::CallDriver::Text(1)});
    // Slots 16 and -1 lie outside the choice slots and change nothing.
    scene.Dispatch(154, {16, test::CallDriver::Text(0)});
    scene.Dispatch(154, {-1, test::CallDriver::Text(0)});
    const auto texts = RecordedChoiceTexts(scene.Record());
    EXPECT_EQ(texts[3], Sjis("はい"));
    // 71 bytes: cut at 63 after whole characters.
    EXPECT_EQ(texts[15], long_text.substr(0, 63));
    for (size_t slot : {0u, 1u, 2u, 4u, 14u}) EXPECT_EQ(texts[slot], "") << slot;
}

TEST(ChoiceCalls, RecordedTextsWithoutTerminatorAreCut) {
    GameStateRecord record;
    record.Reset();
    std::string doubles;
    for (int i = 0; i < 32; ++i) doubles += Sjis("あ");
    // Sixty-four single bytes with no terminator are cut to 63.
    std::memcpy(record.choiceTexts[2], std::string(64, 'b').data(), 64);
    // Thirty-two two-byte characters fill all 64 bytes; cutting at 63 would split a character, so
    // only 62 remain.
    std::memcpy(record.choiceTexts[5], doubles.data(), 64);
    const auto texts = RecordedChoiceTexts(record);
    EXPECT_EQ(texts[2], std::string(63, 'b'));
    EXPECT_EQ(texts[5], doubles.substr(0, 62));
}

TEST(ChoiceCalls, ShowChoicesOpensTheMenuInPlayingModeAndItsEndRestoresTheMode) {
    struct Case {
        bool stopAtChoices;
        uint32_t modeAfter, savedAfter;
    };
    // With stop-at-choices off, both modes end at the saved kAutoRead; with it on, both end at 1.
    for (const Case& c : {Case{false, kAutoRead, kAutoRead}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.stopAtChoices);
        ChoiceCallScene scene;
        scene.settings.Set(settings::kStopAtChoices, c.stopAtChoices ? 1 : 0);
        scene.SetTexts({Sjis("右"), Sjis("左")});
        scene.Dispatch(154, {0, test::CallDriver::Text(0)});
        scene.Dispatch(154, {1, test::CallDriver::Text(1)});
        scene.Dispatch(155, {});
        EXPECT_EQ(scene.context.scriptState, scriptstate::kSelectMenu);
        ASSERT_NE(scene.menus.Choices(), nullptr);
        EXPECT_EQ(scene.savedMode, kAutoRead);
        EXPECT_EQ(scene.gameMode, 1u);
        EXPECT_EQ(scene.focusCleared, 1);
        EXPECT_EQ(scene.autoSaves, 1);

        // Twenty-five frames and a tick leave the menu open.
        scene.Frame(25);
        scene.Tick();
        EXPECT_EQ(scene.context.scriptState, scriptstate::kSelectMenu);  // the menu is still open
        scene.input.triggered = button::kA;  // keys: the first choice is selected
        scene.Frame();
        // The choice is not written to variable 99 until the scheduler ticks.
        EXPECT_EQ(scene.Record().gameVariables[99], 0);
        scene.Tick();
        // Released: the script ran on (to the end of its empty image).
        EXPECT_EQ(scene.context.scriptState, scriptstate::kStopped);
        // Releasing clears every recorded choice text.
        EXPECT_EQ(RecordedChoiceTexts(scene.Record()), test::ChoiceScene::Texts({}));
        EXPECT_EQ(scene.gameMode, c.modeAfter);
        EXPECT_EQ(scene.savedMode, c.savedAfter);
    }
}

TEST(ChoiceCalls, ShowChoicesWithoutTextsEndsNextFrameWithMinusOne) {
    ChoiceCallScene scene;
    // With no texts, no menu opens, but the script still waits and gets -1 at once; the next tick
    // releases it.
    scene.Dispatch(155, {});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kSelectMenu);
    EXPECT_FALSE(scene.menus.AnyOpen());
    EXPECT_EQ(scene.Record().gameVariables[99], -1);
    scene.Tick();
    EXPECT_EQ(scene.context.scriptState, scriptstate::kStopped);
}

TEST(ChoiceCalls, ReplayRecordsWaitsAndOpensNothing) {
    ChoiceCallScene scene;
    // Variable 0 is set only when the replay runs past the choice.
    test::LoadParts(scene.mainRunner,
                    test::Parts({I(Op::CallEngine, CallOperand(155, 0)), I(Op::LoadImm, 7),
                                 I(Op::StoreVar, 0), I(Op::End)}));
    // A text with its terminator in slot 0, so the replay has a choice to wait on.
    std::memcpy(scene.Record().choiceTexts[0], "yes", 4);
    // The replay halts at call 155, so the store of 7 to variable 0 never runs, and no menu, mode
    // change, focus clear or autosave happens.
    scene.scheduler.RunReplay();
    EXPECT_EQ(scene.context.scriptState, scriptstate::kSelectMenu);
    EXPECT_EQ(scene.mainRunner.Variables()[0], 0);
    EXPECT_FALSE(scene.menus.AnyOpen());
    EXPECT_EQ(scene.gameMode, kAutoRead);
    EXPECT_EQ(scene.focusCleared + scene.autoSaves, 0);

    scene.context.replayMode = true;
    // Call 156 in replay only records its entry and waits.
    scene.Dispatch(156, {4, 1, 2, 200});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kButtonMenu);
    EXPECT_EQ(scene.Record().buttonMenuEntry, 4);
    EXPECT_FALSE(scene.menus.AnyOpen());
}

TEST(ChoiceCalls, ShowButtonMenuRecordsOpensAndTakesTheRequestedSave) {
    for (const bool requested : {false, true}) {
        SCOPED_TRACE(requested);
        ChoiceCallScene scene;
        scene.autoSaveRequested = requested;
        scene.Dispatch(156, {-1, 7, 2, 200});
        GameStateRecord& record = scene.Record();
        EXPECT_EQ(record.buttonMenuEntry, -1);
        // The 7 passed as the second argument is recorded as 1.
        EXPECT_EQ(record.buttonMenuSwitch, 1);
        EXPECT_EQ(record.buttonMenuFirstSlot, 2);
        EXPECT_EQ(record.buttonMenuTime, 120);  // two seconds
        EXPECT_EQ(scene.context.scriptState, scriptstate::kButtonMenu);
        ASSERT_NE(scene.menus.Buttons(), nullptr);
        EXPECT_EQ(scene.menus.Buttons()->TimeLeft(), 120);
        EXPECT_TRUE(scene.menus.Buttons()->CancelAllowed());
        EXPECT_EQ(scene.gameMode, 1u);
        // An autosave is taken only when one was requested, and the request is cleared either way.
        EXPECT_EQ(scene.autoSaves, requested ? 1 : 0);
        EXPECT_FALSE(scene.autoSaveRequested);

        // After the 120-frame timeout the menu ends, but the script is released only on a tick
        // after one more frame, with -1 handed to the host.
        scene.Frame(120);  // the timeout ends the menu
        scene.Tick();
        EXPECT_EQ(scene.context.scriptState, scriptstate::kButtonMenu);
        scene.Frame();
        scene.Tick();
        EXPECT_EQ(scene.context.scriptState, scriptstate::kStopped);
        EXPECT_EQ(scene.host.results, std::vector<int32_t>{-1});
        EXPECT_EQ(scene.gameMode, kAutoRead);
    }
}

// Block 3 opened the menu; entry 5 is the callback, entry 6 one that never ends.
std::vector<Instruction> CallbackImage() {
    // Block 3 makes one counted call. Entry 5 stores 7 in variable 1 and counts once. Entry 6
    // counts in an endless loop.
    return {I(Op::BlockStart, 3),
            I(Op::CallEngine, CallOperand(kCounting, 0)),
            I(Op::End),
            I(Op::Entry, 5),
            I(Op::LoadImm, 7),
            I(Op::StoreVar, 1),
            I(Op::CallEngine, CallOperand(kCounting, 0)),
            I(Op::End),
            I(Op::Entry, 6),
            I(Op::LabelA, 1),
            I(Op::CallEngine, CallOperand(kCounting, 0)),
            I(Op::JumpA, 1),
            I(Op::End)};
}

TEST(ButtonCallback, RunsTheEntryAndResumesAtTheMenusBlock) {
    struct Case {
        int32_t entry;
        int32_t variable;  // what the callback left in variable 1
        int32_t currentEntry;
    };
    // Entries 5 and 6 exist and run; -1 and 9 run nothing and leave the current entry at 0.
    for (const Case& c : {Case{5, 7, 5}, Case{6, 0, 6}, Case{-1, 0, 0}, Case{9, 0, 0}}) {
        SCOPED_TRACE(c.entry);
        ChoiceCallScene scene;
        test::LoadParts(scene.mainRunner, test::Parts(CallbackImage()));
        ASSERT_TRUE(scene.mainRunner.GoToBlock(3));
        const int32_t blockStart = scene.mainRunner.ProgramCounter();
        // Stepping moves the counter past the block start, so a matching counter afterwards shows
        // the callback put it back.
        scene.mainRunner.Step();  // the menu's block runs
        scene.Record().buttonMenuEntry = c.entry;
        scene.context.scriptState = scriptstate::kRunning;
        // The numbers 4 and 12 go to the two parameter variables.
        RunButtonCallback(scene.calls, 4, 12);
        EXPECT_EQ(scene.Record().gameVariables[20], 4);
        EXPECT_EQ(scene.Record().gameVariables[21], 12);
        EXPECT_EQ(scene.context.scriptState, scriptstate::kButtonMenu);
        EXPECT_EQ(scene.mainRunner.Variables()[1], c.variable);
        EXPECT_EQ(scene.Record().currentEntry, c.currentEntry);
        EXPECT_EQ(scene.mainRunner.CurrentBlock(), 3);
        if (c.entry == 5 || c.entry == 6) {
            EXPECT_EQ(scene.mainRunner.ProgramCounter(), blockStart);
        }
        // The runaway is stopped by the scheduler's call budget of a frame.
        if (c.entry == 6) {
            // The endless entry makes exactly kCallBudget counted calls before it is cut off.
            EXPECT_EQ(scene.counted, static_cast<int>(ScriptScheduler::kCallBudget));
        }
    }
}

TEST(ButtonCallback, TheMenuFinishingRunsItAndTheScriptResumesOnceTheMenuIsGone) {
    ChoiceCallScene scene;
    test::LoadParts(scene.mainRunner, test::Parts(CallbackImage()));
    scene.mainRunner.GoToBlock(3);
    // A button in slot 3 at 0,0, so the menu opened with first slot 3 has something to take.
    scene.slots.buttons[3] = {0, 0};
    // Entry 5 is the callback, and 3 is the first slot.
    scene.Dispatch(156, {5, 0, 3, 0});
    scene.Frame();
    // The button menu's host in the running game hands finishing to RunButtonCallback.
    RunButtonCallback(scene.calls, CSelectButtonManager::kTaken, 3);
    scene.menus.Buttons()->Release();
    scene.Frame();
    scene.Tick();
    // Released at the block start: BlockStart, the call, the end.
    EXPECT_EQ(scene.context.scriptState, scriptstate::kStopped);
    EXPECT_EQ(scene.mainRunner.Variables()[1], 7);
    // One count comes from entry 5 and one from block 3 running again after the release.
    EXPECT_EQ(scene.counted, 2);
}

}  // namespace
}  // namespace kovra
