#pragma once
// The game controller: runs each frame's update, draw and present steps in their fixed order
// and owns the game-flow mode machine.

#include <cstdint>

namespace kovra {

struct EngineContext;

class CMain {
public:
    explicit CMain(EngineContext& context);
    /// Runs the shutdown sequence.
    ~CMain();
    CMain(const CMain&) = delete;
    CMain& operator=(const CMain&) = delete;

    /// Start-up: back to a fresh controller state (playing, no pending mode).
    void ResetState();

    /// Game logic, once per game frame.
    void Update();
    /// Composes the frame.
    void Draw();
    /// Shows the composed frame in the window.
    void Present();

    bool FrameDrawn() const { return frameDrawn_; }
    /// The player command decoded this frame; 0 for none.
    int32_t Command() const { return command_; }
    uint32_t SavedMode() const { return savedMode_; }

private:
    void HandleHotKeys();
    void StepGameMode();

    EngineContext& context_;
    uint32_t savedMode_ = 1;
    int32_t command_ = 0;
    bool frameDrawn_ = false;
};

}  // namespace kovra
