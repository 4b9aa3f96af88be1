/*
 * Tests when MessageProgress::Step lets a waiting script state go back to kRunning. ProgressScene
 * opens a message window, and each Frame flushes additions, calls Step with the input and
 * settings, then updates and flushes deletions, so objects added by ShowMessage are in the manager
 * before Step runs. The cases cover clicks, skipping, automatic reading and its frame count, a
 * held pointer, and voice timing. They also cover clicks taken by other parts of the screen, and
 * the voice stop, read-skip latch and automatic save that the outcome reports.
 */
#include "text/MessageProgress.h"

#include <gtest/gtest.h>

#include "WindowSupport.h"
#include "script/ScriptState.h"
#include "text/CMessageWindow.h"

namespace kovra::test {
namespace {

using namespace scriptstate;

// Each Press sets at most one of the decision, skipping and auto-read flags, and kNone sets none.
enum class Press { kNone, kClick, kSkip, kAuto };
// kBeforeTimed and kPastTimed play at 999 and 1001 ms, just on either side of the 1,000 ms wait.
// kEnded uses a voiced text with nothing playing, and kNone uses a text without a voice.
enum class Voice { kNone, kBeforeTimed, kPastTimed, kEnded };

struct ProgressScene : WindowScene {
    // The progress reads the presenter's text and the text host's script state and voice, so all
    // three share one scene.
    MessagePresenter presenter{manager, services, textServices};
    MessageProgress progress{presenter, textHost};
    ProgressSettings settings;

    ProgressScene() {
        textConfig.fontSlots[2] = {20, 20, 0, 4};
        textConfig.nameColours = {0xFFFFFF};
        definition.SetInt(sysitem::kMessageTextWidth, 400);
        // The constructor steps empty frames until the window is open, so every test starts with
        // an open window.
        presenter.OpenWindow(0);
        while (presenter.Window()->State() != visibility::kOpen) Frame({});
    }
    ProgressOutcome Frame(const ProgressInput& input) {
        manager.FlushAdditions();
        // The third argument false asks for no automatic save; the last test passes true and gets
        // one.
        const ProgressOutcome outcome = progress.Step(input, settings, false);
        manager.UpdateAll();
        manager.FlushDeletions();
        return outcome;
    }
    static ProgressInput Input(Press press) {
        ProgressInput input;
        // Every press sets reading, because the not-reading case shows that without it nothing
        // advances.
        input.reading = true;
        input.decision = press == Press::kClick;
        input.skipping = press == Press::kSkip;
        input.autoMode = press == Press::kAuto;
        return input;
    }
};

// One message waiting in each state, with and without a voice, and what a frame of input
// does to it.
TEST(MessageProgress, EachWaitEndsByItsRule) {
    struct Case {
        const char* name;
        uint32_t state;
        Press press;
        bool typed;  // the text has finished typing before the frame
        Voice voice;
        // after is the expected script state; textKept says whether the presenter still has a text
        // after the frame.
        uint32_t after;
        bool textKept;
    };
    // A click wait that ends removes the text, while an after-text wait that ends keeps it.
    // Auto-read waits for the text's own voice, and a click ends an after-text or timed wait even
    // while the voice is before its time.
    const Case cases[] = {
        {"click wait, nothing", kAdvanceInput, Press::kNone, true, Voice::kNone, kAdvanceInput, true},
        {"click wait, click", kAdvanceInput, Press::kClick, true, Voice::kNone, kRunning, false},
        {"click wait, click while typing", kAdvanceInput, Press::kClick, false, Voice::kNone, kAdvanceInput, true},
        {"click wait, skipping", kAdvanceInput, Press::kSkip, true, Voice::kNone, kRunning, false},
        {"click wait, auto-read at speed 32", kAdvanceInput, Press::kAuto, true, Voice::kNone, kRunning, false},
        {"click wait, auto-read while typing", kAdvanceInput, Press::kAuto, false, Voice::kNone, kAdvanceInput, true},
        {"click wait, auto-read with the text's voice", kAdvanceInput, Press::kAuto, true, Voice::kBeforeTimed,
         kAdvanceInput, true},
        {"click in text, nothing", kClickInText, Press::kNone, true, Voice::kNone, kClickInText, true},
        {"click in text, click", kClickInText, Press::kClick, true, Voice::kNone, kRunning, false},
        {"advance by itself at speed 32", kAdvanceItself, Press::kNone, true, Voice::kNone, kRunning, false},
        {"after text, typed", kAfterText, Press::kNone, true, Voice::kNone, kRunning, true},
        {"after text, typing", kAfterText, Press::kNone, false, Voice::kNone, kAfterText, true},
        {"after text, its voice plays", kAfterText, Press::kNone, true, Voice::kBeforeTimed, kAfterText, true},
        {"after text, its voice ended", kAfterText, Press::kNone, true, Voice::kEnded, kRunning, true},
        {"after text, click", kAfterText, Press::kClick, true, Voice::kBeforeTimed, kRunning, true},
        {"timed, voice before the time", kVoiceTimed, Press::kNone, true, Voice::kBeforeTimed, kVoiceTimed, true},
        {"timed, voice past the time", kVoiceTimed, Press::kNone, true, Voice::kPastTimed, kRunning, false},
        {"timed, voice ended", kVoiceTimed, Press::kNone, true, Voice::kEnded, kRunning, false},
        {"timed, click", kVoiceTimed, Press::kClick, true, Voice::kBeforeTimed, kRunning, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressScene scene;
        // At speed 32 the auto-read wait is (bytes + 100) × 0 ÷ 20 + 1 = 1 frame, so a shown text
        // advances on the first auto frame.
        scene.settings.autoSpeed = 32;
        const bool voiced = c.voice != Voice::kNone;
        // The click wait holds while the message is shown and through the first frame; the case's
        // own state is applied only after that frame.
        scene.textHost.scriptState = kAdvanceInput;
        scene.presenter.ShowMessage("", Sjis(voiced ? "@vhello声です" : "文です"), 0, -1);
        CString* text = scene.presenter.Text();
        ASSERT_NE(text, nullptr);
        // ShowAll finishes the typing at once; without it the text is still typing during the
        // tested frame.
        if (c.typed) text->ShowAll();
        scene.Frame({});  // the typing ends, or goes on
        scene.textHost.playing = c.voice == Voice::kBeforeTimed || c.voice == Voice::kPastTimed;
        // The position is set even when nothing plays; only kPastTimed puts it past 1,000 ms.
        scene.textHost.voicePositionMs = c.voice == Voice::kPastTimed ? 1001 : 999;
        if (c.state == kVoiceTimed) {
            text->PauseUntilVoiceAt(100);  // waits for 1,000 ms into the voice
        } else {
            scene.textHost.scriptState = c.state;
        }
        scene.Frame(ProgressScene::Input(c.press));
        EXPECT_EQ(scene.textHost.scriptState, c.after);
        EXPECT_EQ(scene.presenter.Text() != nullptr, c.textKept);
        EXPECT_NE(scene.presenter.Window(), nullptr) << "the window stays";
    }
}

// With no message shown, every wait ends on the first Step; the click wait needs a click, and the
// others need no input.
TEST(MessageProgress, NoTextEndsEveryWaitAtTheFirstAdvance) {
    for (uint32_t state : {kAdvanceInput, kAfterText, kVoiceTimed}) {
        ProgressScene scene;
        scene.textHost.scriptState = state;
        scene.Frame(ProgressScene::Input(state == kAdvanceInput ? Press::kClick : Press::kNone));
        EXPECT_EQ(scene.textHost.scriptState, kRunning) << state;
    }
}

// Automatic reading waits (bytes laid out + 100) × (32 − speed) ÷ 20 + 1 frames once the text
// is shown, and the counter rests while the text types.
TEST(MessageProgress, AutoReadWaitsByTheLengthOfTheText) {
    ProgressScene scene;
    scene.settings.autoSpeed = 22;
    scene.textHost.scriptState = kAdvanceInput;
    scene.presenter.ShowMessage("", Sjis("あいうえお"), 0, -1);  // 10 bytes: 110 × 10 ÷ 20 + 1
    scene.presenter.Text()->ShowAll();
    scene.Frame({});
    const ProgressInput autoRead = ProgressScene::Input(Press::kAuto);
    // The earlier Frame({}) was not an auto-read frame, so these 55 auto frames count from 1 to 55
    // and leave the state waiting.
    for (int frame = 1; frame < 56; ++frame) scene.Frame(autoRead);
    EXPECT_EQ(scene.progress.AutoReadCounter(), 55);
    EXPECT_EQ(scene.textHost.scriptState, kAdvanceInput);
    // Frame 56 reaches the 56-frame wait, so the message advances and the counter is cleared.
    scene.Frame(autoRead);
    EXPECT_EQ(scene.textHost.scriptState, kRunning);
    EXPECT_EQ(scene.progress.AutoReadCounter(), 0);
}

TEST(MessageProgress, HoldingTheDecisionAdvancesAfterASecond) {
    ProgressScene scene;
    ProgressInput held;
    held.reading = true;
    held.pointerHeldInside = true;
    scene.textHost.scriptState = kAdvanceInput;
    scene.presenter.ShowMessage("", Sjis("文"), 0, -1);
    scene.presenter.Text()->ShowAll();
    scene.Frame({});
    // Sixty held frames are not yet enough; the advance comes on the sixty-first.
    for (int frame = 0; frame < 60; ++frame) scene.Frame(held);
    EXPECT_FALSE(scene.progress.HeldAdvance());
    EXPECT_EQ(scene.textHost.scriptState, kAdvanceInput);
    scene.Frame(held);
    // HeldAdvance reports that this frame's advance came from holding.
    EXPECT_TRUE(scene.progress.HeldAdvance());
    EXPECT_EQ(scene.textHost.scriptState, kRunning);
    scene.Frame({});
    EXPECT_FALSE(scene.progress.HeldAdvance()) << "letting go starts the count again";
}

// A click that belongs to a control-bar button, to a player command or under a modal screen
// leaves the message waiting; outside play modes nothing moves at all.
TEST(MessageProgress, ClicksTakenElsewhereDoNotAdvance) {
    struct Case {
        const char* name;
        // change edits the click input, and may change the scene, before the message is shown.
        void (*change)(ProgressInput&, ProgressScene&);
        uint32_t after;
    };
    const Case cases[] = {
        {"plain click", [](ProgressInput&, ProgressScene&) {}, kRunning},
        {"control-bar button", [](ProgressInput& i, ProgressScene&) { i.controlBarHit = true; }, kAdvanceInput},
        {"control-bar button over an alternate window",
         [](ProgressInput& i, ProgressScene& s) {
             // With the alternate style and window 1, a control-bar hit no longer holds the
             // message back.
             i.controlBarHit = true;
             s.settings.alternateStyle = true;
             s.presenter.CloseWindow();
             s.presenter.OpenWindow(1);
         },
         kRunning},
        {"swallowed", [](ProgressInput& i, ProgressScene&) { i.inputSwallowed = true; }, kAdvanceInput},
        {"modal screen", [](ProgressInput& i, ProgressScene&) { i.modalOpen = true; }, kAdvanceInput},
        {"not reading", [](ProgressInput& i, ProgressScene&) { i.reading = false; }, kAdvanceInput},
        {"wheel toward the player",
         [](ProgressInput& i, ProgressScene&) {
             // A wheel turn toward the player advances the message even without a decision press.
             i.decision = false;
             i.wheelTowardPlayer = true;
         },
         kRunning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressScene scene;
        ProgressInput input = ProgressScene::Input(Press::kClick);
        c.change(input, scene);
        scene.textHost.scriptState = kAdvanceInput;
        scene.presenter.ShowMessage("", Sjis("文"), 0, -1);
        scene.presenter.Text()->ShowAll();
        // An empty frame comes first, so the click lands on a message that is already shown and
        // waiting.
        scene.Frame({});
        scene.Frame(input);
        EXPECT_EQ(scene.textHost.scriptState, c.after);
    }
}

TEST(MessageProgress, AdvancingStopsTheVoiceAndLatchesReadSkipWhenAsked) {
    ProgressScene scene;
    // Both settings act only when an advance happens: the voice started by @vhello is stopped
    // once, and the outcome asks for the read-skip latch.
    scene.settings.stopVoiceOnAdvance = true;
    scene.settings.readSkipAfterAdvance = true;
    scene.textHost.scriptState = kAdvanceInput;
    scene.presenter.ShowMessage("", Sjis("@vhello文"), 0, -1);
    scene.presenter.Text()->ShowAll();
    scene.Frame({});
    ASSERT_TRUE(scene.textHost.playing);
    const ProgressOutcome outcome = scene.Frame(ProgressScene::Input(Press::kClick));
    EXPECT_EQ(scene.textHost.voiceStops, 1);
    EXPECT_TRUE(outcome.latchReadSkip);
    // No automatic save is reported, because this Step was asked for none.
    EXPECT_FALSE(outcome.autoSave);
    // The requested automatic save is due at the next click wait.
    scene.textHost.scriptState = kAdvanceInput;
    // Called with only reading set and the save request true, Step reports the save at the click
    // wait.
    EXPECT_TRUE(scene.progress.Step({.reading = true}, scene.settings, true).autoSave);
}

}  // namespace
}  // namespace kovra::test
