#pragma once
// The application: start-up, the message loop with its paced idle-time frame, and the
// hand-over to the game controller's shutdown.

#include <memory>

#include "app/CApp.h"
#include "app/FramePacer.h"
#include "platform/PlatformEvent.h"

namespace kovra {

class CMain;
struct EngineContext;

class CKovra final : public CApp, private IFrameHost {
public:
    explicit CKovra(EngineContext& context);
    ~CKovra() override;

    /// Creates the game controller and runs the start-up steps; false when one failed.
    bool Init() override;
    /// Destroys the game controller, which runs the shutdown steps.
    void Exit() override;
    void IdleFrame() override;

    /// Handles events and runs idle frames until a quit event arrives.
    void RunMessageLoop();


    const FramePacer& Pacer() const { return pacer_; }

private:
    bool StartUp();
    bool MakeSaveFolder();
    bool MountArchives();
    bool CreatePresentation();
    /// The sound device, the mixer and the sound cache; a machine without a device runs silent.
    void CreateSound();
    /// The eight system sounds; false, after telling the player, when one is missing.
    bool LoadSystemSounds();
    /// The picture, tiled-picture and animation caches and the scene, in that order; false
    /// when the scene's work surfaces cannot be made.
    bool CreateManagers();
    void HandleEvent(const platform::PlatformEvent& event);
    bool DeliverScriptedInput();
    void WriteScriptedScreenshots();
    void AskToQuit();

    // IFrameHost
    uint32_t NowMs() override;
    void SleepMs(uint32_t milliseconds) override;
    void SampleInput() override;
    bool IsMoviePlaying() override;
    bool IsPaused() override;
    bool IsFastForwardHeld() override;
    bool IsRefreshSynced() override;
    void WaitForPresentation() override;
    void Update() override;
    void Draw() override;
    void Present() override;

    EngineContext& context_;
    std::unique_ptr<CMain> main_;
    FramePacer pacer_;
};

}  // namespace kovra
