// The message calls: what each records, what it adds to the backlog, what it shows unless
// replaying, and the waits they set.

#include "script/calls/MessageCalls.h"

#include <gtest/gtest.h>

#include "data/SettingOffsets.h"
#include "data/UserSettings.h"
#include "CallDriver.h"
#include "script/ScriptContext.h"
#include "text/BacklogQueue.h"
#include "text/CMessageWindow.h"
#include "text/MessagePresenter.h"
#include "text/MessageProgress.h"
#include "text/WindowSupport.h"

namespace kovra {
namespace {

using test::Sjis;

// Wires the message calls to a presenter, a progress tracker, a backlog and settings, so a test
// can make a call and read its effects from the record, the backlog and the screen.
struct MessageCallScene : test::WindowScene, test::CallDriver {
    ScriptContext context;
    UserSettings settings;
    BacklogQueue backlog;
    MessagePresenter presenter{manager, services, textServices};
    // Members are built in declaration order, so presenter must stay above progress, which is
    // built from it.
    MessageProgress progress{presenter, textHost};
    // Counts calls to the closeChoices hook; closing the window and clearing the text each add
    // one.
    int choicesClosed = 0;

    MessageCallScene() {
        textConfig.fontSlots[2] = {20, 20, 0, 4};
        textConfig.nameColours = {0xFFFFFF, 0xFFFFFF};
        definition.SetInt(sysitem::kMessageTextWidth, 400);
        settings.Set(settings::kBacklogCapacity, 200);
        MessageCallServices calls{&context, &presenter, &progress, &backlog, &settings, &faces, {}};
        // Assigned before the struct is handed to RegisterMessageCalls, so the registered calls
        // get the hook.
        calls.closeChoices = [this] { ++choicesClosed; };
        RegisterMessageCalls(dispatcher, calls);
    }
    void Call(uint32_t number, std::initializer_list<int32_t> arguments = {}) { Dispatch(number, arguments); }
    // Each pass is one manager frame: additions are flushed before the update, so new objects
    // update in the same frame, and deletions are flushed after it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            manager.FlushAdditions();
            manager.UpdateAll();
            manager.FlushDeletions();
        }
    }
    GameStateRecord& Record() { return *context.record; }
};

TEST(MessageCalls, WindowOpensAndClosesWithItsWaits) {
    MessageCallScene scene;
    scene.Call(311, {0});
    CMessageWindow* window = scene.presenter.Window();
    scene.Call(311, {0});  // a second open keeps the one window
    EXPECT_EQ(scene.presenter.Window(), window);
    EXPECT_EQ(scene.Record().messageWindowStyle, 0);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kWindowOpen);
    // The opening wait takes frames, so it is not over right after the call but is over after 30
    // frames.
    EXPECT_FALSE(WindowOpenWaitOver(scene.presenter));
    scene.Frames(30);
    EXPECT_TRUE(WindowOpenWaitOver(scene.presenter));

    // Leaves text in the record so that the close can be seen clearing it.
    StoreText(scene.Record().messageText, "last");
    scene.Call(312);
    EXPECT_EQ(scene.Record().messageWindowStyle, -1);
    EXPECT_EQ(TextOf(scene.Record().messageText), "");
    EXPECT_EQ(scene.context.scriptState, scriptstate::kWindowGone);
    EXPECT_EQ(scene.choicesClosed, 1);
    scene.Frames(30);
    EXPECT_TRUE(WindowGoneWaitOver(scene.presenter));

    // Replaying records the style and opens nothing.
    scene.context.replayMode = true;
    // Reset by hand so that any wait set by the replayed call would show.
    scene.context.scriptState = scriptstate::kRunning;
    scene.Call(311, {1});
    EXPECT_EQ(scene.Record().messageWindowStyle, 1);
    EXPECT_EQ(scene.presenter.Window(), nullptr);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
}

TEST(MessageCalls, ShowMessageRecordsAddsToTheBacklogAndShows) {
    MessageCallScene scene;
    scene.SetTexts({Sjis("案内人"), Sjis("ようこそ"), ""});
    scene.Call(311, {0});
    scene.Frames(30);
    // The arguments are speaker, face, name text and message text, as the record fields checked
    // below show.
    scene.Call(313, {1, 0, MessageCallScene::Text(0), MessageCallScene::Text(1)});
    const GameStateRecord& record = scene.Record();
    EXPECT_EQ(record.messageSpeaker, 1);
    EXPECT_EQ(record.messageFace, 0);
    EXPECT_EQ(TextOf(record.messageName), Sjis("案内人"));
    EXPECT_EQ(TextOf(record.messageText), Sjis("ようこそ"));
    EXPECT_EQ(scene.context.scriptState, scriptstate::kAdvanceInput);
    ASSERT_NE(scene.presenter.Text(), nullptr);
    EXPECT_NE(scene.presenter.Face(), nullptr);
    ASSERT_EQ(scene.backlog.Count(), 1u);
    // The backlog entry joins the bracketed name, @n and the message, and keeps speaker 1 and face
    // 0.
    EXPECT_EQ(scene.backlog.Entries()[0], (BacklogEntry{1, 0, Sjis("【案内人】@nようこそ")}));

    // Unnamed, and with the faces hidden: the entry has the text alone and no face.
    scene.Record().facesHidden = 1;
    // Text 2 is empty, so the entry has no name part. With facesHidden set, its face is -1 even
    // though face 0 was passed.
    scene.Call(313, {0, 0, MessageCallScene::Text(2), MessageCallScene::Text(1)});
    EXPECT_EQ(scene.backlog.Entries()[1], (BacklogEntry{0, -1, Sjis("ようこそ")}));

    // Replaying: recorded and kept in the backlog, nothing new on screen.
    CString* shown = scene.presenter.Text();
    scene.context.replayMode = true;
    scene.context.scriptState = scriptstate::kRunning;
    // The message passed is text 0, so messageText turning into the name proves that replay still
    // records.
    scene.Call(313, {1, 0, MessageCallScene::Text(0), MessageCallScene::Text(0)});
    EXPECT_EQ(scene.presenter.Text(), shown);
    EXPECT_EQ(scene.backlog.Count(), 3u);
    EXPECT_EQ(TextOf(scene.Record().messageText), Sjis("案内人"));
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
}

// While replaying, the characters' records take the face as the live characters would.
TEST(MessageCalls, ReplayedFacesChangeTheRecordsOfTheirCharacter) {
    MessageCallScene scene;
    // Row 1, used by face 1, has 0 as its first number, and row 2 has 1.
    scene.faces.rows = {TableRow{{"", "face.png", ""}, {0, 0}, {}}, TableRow{{"", "face.png", ""}, {0, 0}, {}},
                        TableRow{{"", "face.png", ""}, {1, 0}, {}}};
    CharacterRecord* characters = scene.Record().characters;
    characters[3].number = 0;  // the same character as face 1
    characters[4].number = 2;  // another character
    characters[5].number = -1;
    scene.SetTexts({"", Sjis("文")});
    scene.context.replayMode = true;
    // Replaying face 1 changes the record numbered 0 to 1, because face 1's row starts with 0.
    // Records numbered 2 and -1 keep their numbers.
    scene.Call(313, {0, 1, MessageCallScene::Text(0), MessageCallScene::Text(1)});
    EXPECT_EQ(characters[3].number, 1);
    EXPECT_EQ(characters[4].number, 2);
    EXPECT_EQ(characters[5].number, -1);
    scene.Call(313, {0, 7, MessageCallScene::Text(0), MessageCallScene::Text(1)});  // outside the list
    EXPECT_EQ(characters[3].number, 1);
}

TEST(MessageCalls, AppendExtendsTheRecordTheBacklogAndTheShownText) {
    MessageCallScene scene;
    scene.SetTexts({"", Sjis("あい"), Sjis("う")});
    // With an empty backlog only the record grows.
    scene.Call(314, {MessageCallScene::Text(2)});
    EXPECT_EQ(TextOf(scene.Record().messageText), Sjis("う"));
    EXPECT_EQ(scene.backlog.Count(), 0u);

    // Face -1 with an empty name makes the first backlog entry, which the next append extends.
    scene.Call(313, {0, -1, MessageCallScene::Text(0), MessageCallScene::Text(1)});
    // Reset so that the append's own kAdvanceInput can be seen.
    scene.context.scriptState = scriptstate::kRunning;
    scene.Call(314, {MessageCallScene::Text(2)});
    EXPECT_EQ(TextOf(scene.Record().messageText), Sjis("あいう"));
    EXPECT_EQ(scene.backlog.Entries().back().text, Sjis("あいう"));
    // The shown text has three characters: two from the message and one appended.
    EXPECT_EQ(scene.presenter.Text()->Characters().size(), 3u);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kAdvanceInput);

    // The record keeps at most 1,023 bytes, cut between characters.
    scene.SetTexts({std::string(1022, 'a'), Sjis("う")});
    scene.Call(313, {0, -1, MessageCallScene::Text(1), MessageCallScene::Text(0)});
    scene.Call(314, {MessageCallScene::Text(1)});
    // In Shift-JIS, う takes two bytes, so 1022 plus 2 would make 1024, over the 1,023-byte limit.
    // The whole character is dropped rather than half of it.
    EXPECT_EQ(TextOf(scene.Record().messageText), std::string(1022, 'a'));
}

TEST(MessageCalls, ClickWaitsTextAreaAndClearing) {
    MessageCallScene scene;
    scene.Call(316);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kAdvanceInput);

    scene.context.replayMode = true;
    scene.context.scriptState = scriptstate::kRunning;
    scene.Call(316);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
    scene.Call(317, {30, 40, 300});  // acts while replaying too
    EXPECT_EQ(scene.Record().loneTextX, 30);
    EXPECT_EQ(scene.Record().loneTextWidth, 300);

    scene.context.replayMode = false;
    scene.SetTexts({"", Sjis("あい")});
    scene.Call(313, {0, -1, MessageCallScene::Text(0), MessageCallScene::Text(1)});
    ASSERT_NE(scene.presenter.Text(), nullptr);
    EXPECT_EQ(scene.presenter.Text()->GetY(), 40) << "window-less text at the area given";
    // Clearing removes the shown text and the record's text, and also closes choices.
    scene.Call(315);
    EXPECT_EQ(scene.presenter.Text(), nullptr);
    EXPECT_EQ(TextOf(scene.Record().messageText), "");
    EXPECT_EQ(scene.choicesClosed, 1);
}

// The timed pause: on the voice's clock (absolute, or added to the pause while a voice plays),
// or a plain timed wait without a voice; nothing without a text.
TEST(MessageCalls, WaitInTextPausesOnTheVoice) {
    MessageCallScene scene;
    // No message is shown yet, so the pause has nothing to hold and the state stays running.
    scene.Call(337, {100, 0});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);

    scene.SetTexts({"", Sjis("あい")});
    scene.Call(313, {0, -1, MessageCallScene::Text(0), MessageCallScene::Text(1)});
    // The voice-timed state is kept on the text host rather than the context, so it is reset
    // there.
    scene.textHost.scriptState = scriptstate::kRunning;
    scene.Call(337, {150, 0});
    EXPECT_EQ(scene.textHost.scriptState, scriptstate::kVoiceTimed);
    EXPECT_EQ(scene.presenter.Text()->TimedWait(), 150);

    scene.textHost.playing = true;
    // With a voice playing and mode 1, the 50 is added to the 150 already set, giving 200.
    scene.Call(337, {50, 1});
    EXPECT_EQ(scene.presenter.Text()->TimedWait(), 200);

    scene.textHost.playing = false;
    scene.context.scriptState = scriptstate::kRunning;
    // With no voice playing, mode 1 becomes a plain timed wait of 60 frames for the 100 given.
    scene.Call(337, {100, 1});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kFrames);
    EXPECT_EQ(scene.context.waitFrames, 60);
    EXPECT_EQ(scene.context.waitKind, 0);
}

TEST(MessageCalls, MessageBoxJoinsItsTextsAndWaitsForAClick) {
    MessageCallScene scene;
    scene.SetTexts({Sjis("一行目"), "", Sjis("三行目")});
    scene.Call(23, {MessageCallScene::Text(0), MessageCallScene::Text(1), MessageCallScene::Text(2)});
    EXPECT_EQ(scene.context.scriptState, scriptstate::kMessageBox);
    ASSERT_NE(scene.presenter.MessageBox(), nullptr);
    // The second argument says whether a click came this frame; without one the box stays open.
    EXPECT_FALSE(MessageBoxWaitOver(scene.presenter, false));
    EXPECT_NE(scene.presenter.MessageBox(), nullptr);
    EXPECT_TRUE(MessageBoxWaitOver(scene.presenter, true)) << "a click closes it";
    EXPECT_EQ(scene.presenter.MessageBox(), nullptr);

    scene.context.replayMode = true;
    scene.context.scriptState = scriptstate::kRunning;
    scene.Call(23, {MessageCallScene::Text(0)});
    EXPECT_EQ(scene.presenter.MessageBox(), nullptr);
    EXPECT_EQ(scene.context.scriptState, scriptstate::kRunning);
}

}  // namespace
}  // namespace kovra
