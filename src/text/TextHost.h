#pragma once
// What a text object asks of the rest of the engine while it lays out and types: the script's
// wait state, whether skipping runs, the voice and the face beside the message. The game
// controller implements it; tests use a fake.

#include <cstdint>
#include <string_view>

namespace kovra {

class CObject;

class TextHost {
public:
    virtual ~TextHost() = default;

    /// The script's wait state (run 2, click 4, click inside a text 8, advance by itself 16,
    /// continue after the text 32, timed wait on the voice 64).
    virtual uint32_t ScriptState() const = 0;
    virtual void SetScriptState(uint32_t state) = 0;

    /// Skipping runs this frame.
    virtual bool Skipping() const = 0;
    /// The player has held the advance input for more than a second.
    virtual bool HeldAdvance() const = 0;
    /// The story text being laid out was read before (or the scene is replayed from the
    /// extra mode).
    virtual bool TextAlreadyRead() const = 0;
    /// No message window exists and the script set no width for window-less text: story
    /// text is then centred.
    virtual bool CentreWindowlessText() const = 0;

    /// Whether the player lets voices of this speaker play (by the speaker's voice group).
    virtual bool VoiceEnabled(int32_t speaker) const = 0;
    /// Stops the playing voice and starts `name` at `volume` percent; true when it plays.
    virtual bool StartVoice(std::string_view name, int32_t volume) = 0;
    virtual bool VoicePlaying() const = 0;
    /// The voice object playing now (null for none), so that a text or the backlog can tell
    /// whether the voice it started is still the one playing.
    virtual CObject* CurrentVoice() const = 0;
    /// How far the playing voice has got, in milliseconds; 0 when none plays.
    virtual int64_t VoicePositionMs() const = 0;
    /// Moves the playing voice forward to `centiseconds` if it has not got there yet.
    virtual void AdvanceVoiceTo(int32_t centiseconds) = 0;
    virtual void StopVoice() = 0;
    /// Fades the playing voice out over `frames` and lets it end.
    virtual void FadeOutVoice(int32_t frames) = 0;

    /// The face code: shows the face `name` of the current face's group, when a face is
    /// shown (and changes the standing characters of that group with it).
    virtual void ChangeFace(std::string_view name) = 0;
};

}  // namespace kovra
