#pragma once
// The story text of a running game: the message window and its parts, the progress step that
// ends each message, the backlog and its viewer, and the message engine calls. It answers what
// text and window objects ask of the engine (the wait state, skipping, the held input, voices,
// the faces-hidden switch) from the engine's live state.

#include <cstdint>
#include <functional>
#include <memory>

#include "script/EngineCallDispatcher.h"
#include "text/BacklogQueue.h"
#include "text/CBackLogManager.h"
#include "text/CString.h"
#include "text/MessagePresenter.h"
#include "text/MessageProgress.h"
#include "text/WindowServices.h"

namespace kovra {

class CharacterCast;
class VoiceChannel;
class ScriptScheduler;
struct EngineContext;
struct ScriptContext;

class MessageLayer final : private TextHost, private WindowHost {
public:
    /// `textRead` tells whether the script stands at text read before; texts play their
    /// voices on `voice`.
    MessageLayer(EngineContext& context, ScriptContext& script, VoiceChannel& voice,
                 std::function<bool()> textRead);
    ~MessageLayer() override;
    MessageLayer(const MessageLayer&) = delete;
    MessageLayer& operator=(const MessageLayer&) = delete;

    /// The message calls, the release rules of their waits, and the faces that follow the
    /// characters in `cast` (and the characters that follow the faces). Clearing the message
    /// also calls `closeChoices`.
    void RegisterCalls(EngineCallDispatcher& dispatcher, ScriptScheduler& scheduler,
                       CharacterCast& cast, std::function<void()> closeChoices);

    /// Once per frame before the script runs: the window settings are read again and the
    /// message the script waits on may end.
    ProgressOutcome Step(const ProgressInput& input, bool autoSaveRequested);

    /// The backlog viewer over the hidden windows; false (nothing opens) with an empty
    /// backlog.
    bool OpenBacklog();
    /// The viewer closes and the window and name plate come back.
    void CloseBacklog();
    /// The open backlog viewer; null when none is open.
    CBackLogManager* BacklogViewer() const;

    /// Stands the mascots on a window opening at (x, y), `width` wide; may be empty.
    std::function<void(int32_t x, int32_t y, int32_t width)> placeMascots;

    MessagePresenter& Messages() { return *messages_; }
    MessageProgress& Progress() { return *progress_; }
    BacklogQueue& Backlog() { return backlog_; }
    const BacklogQueue& Backlog() const { return backlog_; }
    const TextServices& Text() const { return text_; }

private:
    void ReadWindowSettings();

    // TextHost
    uint32_t ScriptState() const override;
    void SetScriptState(uint32_t state) override;
    bool Skipping() const override;
    bool HeldAdvance() const override;
    bool TextAlreadyRead() const override;
    bool CentreWindowlessText() const override;
    // The player has no per-character voice switch: every speaker's voice plays.
    bool VoiceEnabled(int32_t) const override { return true; }
    bool StartVoice(std::string_view name, int32_t volume) override;
    bool VoicePlaying() const override;
    CObject* CurrentVoice() const override;
    int64_t VoicePositionMs() const override;
    void AdvanceVoiceTo(int32_t centiseconds) override;
    void StopVoice() override;
    void FadeOutVoice(int32_t frames) override;
    void ChangeFace(std::string_view name) override;

    // WindowHost
    bool FacesHidden() const override;
    void SwallowInput() override;
    void ClampMascots(int32_t windowX, int32_t windowY, int32_t windowWidth) override;
    void PlaySystemSound(int32_t index) override;
    // The confirmation window and the other modal screens come with the player commands.
    bool ModalOpen() const override { return false; }

    EngineContext& context_;
    VoiceChannel& voice_;
    ScriptContext& script_;
    std::function<bool()> textRead_;
    WindowSettings windowSettings_;
    TextServices text_;
    WindowServices windows_;
    BacklogQueue backlog_;
    std::unique_ptr<MessagePresenter> messages_;
    std::unique_ptr<MessageProgress> progress_;
    ObjectHolder viewer_;
};

}  // namespace kovra
