#pragma once
// What the script's flow calls ask of the game controller above them: the game-flow modes,
// quitting, the user settings file, skipping, the automatic-save request and the loading
// screen.

#include <cstdint>

namespace kovra {

class GameControl {
public:
    virtual ~GameControl() = default;

    /// Enters the exit screen, which ends the game once nothing keeps it busy.
    virtual void ShowExitScreen() = 0;
    /// Ends the message loop at once.
    virtual void PostQuit() = 0;
    /// Writes the user settings file now.
    virtual void WriteSettings() = 0;
    /// Automatic reading or skipping, when on, goes back to plain playing.
    virtual void StopAutoOrSkip() = 0;
    /// The engine-wide skip flag of this frame.
    virtual bool IsSkipping() const = 0;
    /// Asks for an automatic save at the next click wait or button menu.
    virtual void RequestAutoSave() = 0;
    /// Plays one of the eight system sounds at the player's volume.
    virtual void PlaySystemSound(int32_t index) = 0;
    /// Plays system voice `index` of the player's system-voice character, if one is chosen.
    virtual void PlaySystemVoice(int32_t index) = 0;
    /// Empties the backlog: the game starts over.
    virtual void ClearBacklog() = 0;
    /// Automatic reading counts its delay again from now.
    virtual void ResetAutoReadCounter() = 0;
    /// Clears the screen, draws the loading indicator and shows the frame at once.
    virtual void ShowLoadingScreen() = 0;
};

}  // namespace kovra
