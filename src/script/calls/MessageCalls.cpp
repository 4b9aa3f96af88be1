/*
 * Registers the engine calls of the message window and its text: opening and closing the window,
 * showing and extending a message, waiting for a click or inside the voiced text, the lone text
 * area and the message box. Calls record their effect in the game state record, and messages in
 * the backlog, before the replay check. Unless replaying, they then act on the message presenter
 * and set the script state the script waits in. WindowOpenWaitOver, WindowGoneWaitOver and
 * MessageBoxWaitOver tell when those waits end.
 */
#include "script/calls/MessageCalls.h"

#include <memory>
#include <string>

#include "data/DefinitionTable.h"
#include "data/SettingOffsets.h"
#include "data/UserSettings.h"
#include "platform/Log.h"
#include "scene/CStand.h"
#include "script/ScriptContext.h"
#include "script/calls/CallRegistration.h"
#include "text/BacklogQueue.h"
#include "text/MessagePresenter.h"
#include "text/MessageProgress.h"

namespace kovra {
namespace {

// At most this many message box texts are joined, skipping empty ones: "A", "", "B" gives "A@nB".
constexpr int kBoxTexts = 16;
// The backlog entry puts the speaker's name between these brackets, followed by a line break,
// ahead of the text.
constexpr std::string_view kNameOpen = "\x81\x79";      // 【
constexpr std::string_view kNameClose = "\x81\x7A@n";   // 】 and a line break

class MessageCalls {
public:
    explicit MessageCalls(const MessageCallServices& services) : s_(services) {}

    GameStateRecord& Record() const { return *s_.context->record; }
    bool Replaying() const { return s_.context->replayMode; }
    MessagePresenter& Messages() const { return *s_.messages; }
    void SetState(uint32_t state) const { s_.context->scriptState = state; }

    void CloseMessage() const {
        // The closeChoices callback, when set, runs after the message closes.
        Messages().CloseMessage();
        if (s_.closeChoices) s_.closeChoices();
    }

    void ShowMessage(const EngineCall& call) const {
        const int32_t speaker = call.Int(0), face = call.Int(1);
        const std::string_view name = call.Text(2), text = call.Text(3);
        GameStateRecord& record = Record();
        // Recorded before the replay check, so a replayed message leaves the same record as a
        // shown one.
        record.messageSpeaker = speaker;
        record.messageFace = face;
        StoreText(record.messageName, name);
        StoreText(record.messageText, text);

        std::string entry;
        if (!name.empty()) {
            entry.append(kNameOpen).append(name).append(kNameClose);
        }
        entry.append(text);
        // With faces hidden the backlog keeps face -1; the backlog is held to the capacity from
        // the user settings.
        s_.backlog->Add({speaker, record.facesHidden != 0 ? -1 : face, std::move(entry)},
                        s_.settings->Get(settings::kBacklogCapacity));

        if (Replaying()) {
            // Replaying only carries the face into the character records; nothing is shown and no
            // input wait is set.
            FollowFaceInRecord(face);
            return;
        }
        SetState(scriptstate::kAdvanceInput);
        s_.progress->ResetAutoRead();
        Messages().ShowMessage(name, std::string(text), speaker, face);
    }

    // What showing the face does to the standing characters, done to their records: those of
    // the face's character group take its picture.
    void FollowFaceInRecord(int32_t face) const {
        const std::optional<int32_t> group = FaceGroup(*s_.faces, face);
        if (!group) return;
        for (CharacterRecord& character : Record().characters) {
            // Characters without a number, already showing this face, or of another group are left
            // alone.
            if (character.number >= 0 && character.number != face && FaceGroup(*s_.faces, character.number) == group) {
                character.number = face;
            }
        }
    }

    void AppendMessage(std::string_view text) const {
        s_.backlog->AppendToNewest(text);
        GameStateRecord& record = Record();
        // The record keeps the whole message so far, so the appended part is added to the stored
        // text.
        std::string whole(TextOf(record.messageText));
        whole.append(text);
        StoreText(record.messageText, whole);
        if (Replaying()) return;
        // The script waits for input only when AppendText returns true; the automatic reading
        // delay restarts either way.
        if (Messages().AppendText(text)) SetState(scriptstate::kAdvanceInput);
        s_.progress->ResetAutoRead();
    }

    // A pause inside the shown text until its voice reaches `time`; relative to the pause
    // already set while a voice plays, else a plain timed wait.
    void WaitInText(int32_t time, bool relative) const {
        CString* text = Messages().Text();
        // With no text shown there is nothing to pause.
        if (!text) return;
        if (!relative) {
            text->PauseUntilVoiceAt(time);
        } else if (text->Services().host.VoicePlaying()) {
            text->PauseUntilVoiceAt(text->TimedWait() + time);
        } else {
            s_.context->WaitFor(time, 0);
            s_.progress->ResetAutoRead();
        }
    }

    void ShowMessageBox(const EngineCall& call) const {
        if (Replaying()) return;
        std::string text;
        for (int i = 0; i < kBoxTexts; ++i) {
            const std::string_view part = call.Text(i);
            if (part.empty()) continue;
            if (!text.empty()) text.append("@n");
            text.append(part);
        }
        Messages().ShowMessageBox(std::move(text));
        SetState(scriptstate::kMessageBox);
    }

    MessageCallServices s_;
};

}  // namespace

// The wait on an opening window ends once a window exists and has reached the open state.
bool WindowOpenWaitOver(const MessagePresenter& messages) {
    const CMessageWindow* window = messages.Window();
    return window && window->State() == visibility::kOpen;
}

// The wait on a closing window ends once the presenter holds no window.
bool WindowGoneWaitOver(const MessagePresenter& messages) { return messages.Window() == nullptr; }

// The message box wait ends only on a click, which also closes the box.
bool MessageBoxWaitOver(MessagePresenter& messages, bool click) {
    if (!click) return false;
    messages.CloseMessageBox();
    return true;
}

void RegisterMessageCalls(EngineCallDispatcher& dispatcher, const MessageCallServices& services) {
    auto on = CallRegistrar(dispatcher, std::make_shared<MessageCalls>(services));
    using M = const MessageCalls&;
    using C = const EngineCall&;
    on(23, [](M m, C call) { m.ShowMessageBox(call); });
    on(311, [](M m, C call) {  // OpenMessageWindow
        // The style is recorded even while replaying; the window opens and the script waits for it
        // only otherwise.
        m.Record().messageWindowStyle = call.Int(0);
        if (m.Replaying()) return;
        m.Messages().OpenWindow(call.Int(0));
        m.SetState(scriptstate::kWindowOpen);
    });
    on(312, [](M m, C) {  // CloseMessageWindow
        // -1 records that there is no window, and the record's message text is emptied with it.
        m.Record().messageWindowStyle = -1;
        StoreText(m.Record().messageText, "");
        if (m.Replaying()) return;
        m.Messages().CloseWindow();
        if (m.s_.closeChoices) m.s_.closeChoices();
        m.SetState(scriptstate::kWindowGone);
    });
    on(313, [](M m, C call) { m.ShowMessage(call); });
    on(314, [](M m, C call) { m.AppendMessage(call.Text(0)); });
    on(315, [](M m, C) {  // ClearMessage
        StoreText(m.Record().messageText, "");
        if (!m.Replaying()) m.CloseMessage();
    });
    on(316, [](M m, C) {  // WaitClick
        if (m.Replaying()) return;
        m.SetState(scriptstate::kAdvanceInput);
        m.s_.progress->ResetAutoRead();
    });
    on(317, [](M m, C call) {  // SetTextArea
        GameStateRecord& record = m.Record();
        record.loneTextX = call.Int(0);
        record.loneTextY = call.Int(1);
        record.loneTextWidth = call.Int(2);
        // No replay check here: the geometry reaches the presenter while replaying too.
        m.Messages().SetWindowlessGeometry(call.Int(0), call.Int(1), call.Int(2));
    });
    on(337, [](M m, C call) { m.WaitInText(call.Int(0), call.Int(1) != 0); });
}

}  // namespace kovra
