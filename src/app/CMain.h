#pragma once
// The game controller: runs each frame's update, draw and present steps in their fixed order
// and owns the game-flow mode machine.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/BossKey.h"
#include "app/ChoiceLayer.h"
#include "app/MessageLayer.h"
#include "app/PointerLayer.h"
#include "app/SoundLayer.h"
#include "app/TransitionStart.h"
#include "app/WindowMode.h"
#include "scene/CVisual.h"
#include "scene/ScreenEffects.h"
#include "script/CScript.h"
#include "script/EngineCallDispatcher.h"
#include "script/PersistentScriptData.h"
#include "script/ScriptContext.h"
#include "script/ScriptScheduler.h"
#include "script/SourceMaps.h"
#include "script/calls/CharacterCast.h"
#include "script/calls/GameControl.h"

namespace kovra {

struct EngineContext;

class CMain final : private GameControl {
public:
    explicit CMain(EngineContext& context);
    /// Runs the shutdown sequence.
    ~CMain() override;
    CMain(const CMain&) = delete;
    CMain& operator=(const CMain&) = delete;

    /// Start-up: back to a fresh controller state (playing, no pending mode).
    void ResetState();
    /// Start-up: the main script runner with its engine calls, reading and writing the
    /// persistent script data in the save folder.
    void CreateScriptRunner();
    /// Start-up: the mouse cursor object, before the script runner.
    void CreateCursor();
    /// Start-up: the mascots, once the boot script runs.
    void CreateMascots();
    /// Start-up: starts the game definition's boot script and lets it run; false when the
    /// script or its entry is missing.
    bool StartBootScript();

    /// Game logic, once per game frame.
    void Update();
    /// Composes the frame.
    void Draw();
    /// Shows the composed frame in the window.
    void Present();
    /// Clears the screen, draws the loading indicator and shows the frame at once.
    void ShowLoadingScreen() override;

    WindowMode& Window() { return windowMode_; }
    /// The main window went inactive or came back.
    void OnActivation(bool active);
    /// The font faces the configuration screen offers, collected once at start-up.
    const std::vector<std::string>& FaceList() const { return faceList_; }
    const BossKey& Boss() const { return bossKey_; }

    bool FrameDrawn() const { return frameDrawn_; }
    /// The player command decoded this frame; 0 for none.
    int32_t Command() const { return command_; }
    uint32_t SavedMode() const { return savedMode_; }
    ScriptContext& Script() { return script_; }
    /// The script's screen effects, camera and quake.
    ScreenEffects& Effects() { return screenEffects_; }
    CScript* Runner() { return runner_.get(); }
    /// The standing characters on stage; null before the script runner exists.
    CharacterCast* Cast() { return cast_.get(); }
    bool AutoSaveRequested() const { return autoSaveRequested_; }
    /// The story text: windows, progress, backlog; null before the script runner exists.
    MessageLayer* Messages() { return messages_.get(); }
    /// Music, effects and voices; null before the script runner exists.
    SoundLayer* Sound() { return sound_.get(); }
    /// The mouse cursor and the mascots; null before the cursor exists.
    PointerLayer* Pointer() { return pointer_.get(); }

    /// Writes what a script author checks after a run: the current script and entry, the
    /// script state, the call depth and every game variable that is not 0. False when the
    /// file cannot be written.
    bool WriteStateDump(const std::string& diskPath) const;

private:
    void HandleHotKeys();
    void StepGameMode();
    // Recomputes the engine-wide skip flag from the mode, this frame's command and the text
    // the script stands at.
    void EvaluateSkip();
    bool CurrentTextRead() const;
    // Moves the screen effects one frame on and hands their shakes to the scene.
    void StepScreenEffects();
    // The message progress step: what this frame's input does to the message the script
    // waits on.
    void StepMessages();
    void StepBacklogCommands();
    void TickScript();
    bool LoadScriptImage(std::string_view name, CDecode& runner) const;
    void ReportScriptError(const std::string& message) const;
    /// The calls that drive the scene: background, characters, transitions, screen effects.
    void RegisterSceneCalls();

    // GameControl
    void ShowExitScreen() override;
    void PostQuit() override;
    void WriteSettings() override;
    void StopAutoOrSkip() override;
    bool IsSkipping() const override;
    void RequestAutoSave() override { autoSaveRequested_ = true; }
    void ClearBacklog() override;
    void PlaySystemSound(int32_t index) override;
    void PlaySystemVoice(int32_t index) override;
    void ResetAutoReadCounter() override;

    EngineContext& context_;
    WindowMode windowMode_;
    BossKey bossKey_;
    uint32_t savedMode_ = 1;
    int32_t command_ = 0;
    bool frameDrawn_ = false;
    std::vector<std::string> faceList_;
    bool autoSaveRequested_ = false;  // performed at the next click wait or button menu
    bool readSkipLatch_ = false;      // a message advanced with read-skip on: skip read text
    ScreenEffects screenEffects_;

    ScriptContext script_;
    EngineCallDispatcher dispatcher_;
    std::unique_ptr<PersistentScriptData> scriptData_;
    std::unique_ptr<CScript> runner_;
    std::unique_ptr<SourceMaps> sourceMaps_;  // the scripts' line maps, for their errors
    std::unique_ptr<ScriptScheduler> scheduler_;
    std::unique_ptr<VisualServices> visuals_;
    std::unique_ptr<CharacterCast> cast_;
    std::unique_ptr<TransitionStart> transitionStart_;
    std::unique_ptr<PointerLayer> pointer_;
    std::unique_ptr<SoundLayer> sound_;
    std::unique_ptr<MessageLayer> messages_;
    std::unique_ptr<ChoiceLayer> choices_;  // the script menus; beside the message layer
};

}  // namespace kovra
