#pragma once
// A sound held whole in a buffer of the mixer: what scene objects and system sounds play. The
// wave cache hands each user its own duplicate of a cached source buffer (sharing the
// samples), so the same sound plays several times at once without being decoded again.

#include <cstdint>
#include <memory>
#include <string>

#include "sound/SoundBuffer.h"

namespace kovra {

class CWave {
public:
    /// `buffer` may be null: the wave is then silent.
    CWave(std::string name, std::unique_ptr<SoundBuffer> buffer);
    virtual ~CWave();
    CWave(const CWave&) = delete;
    CWave& operator=(const CWave&) = delete;

    /// Stops and lets the buffer go.
    virtual void Release();
    /// From the start, once.
    virtual void Play();
    /// From the start, looping.
    virtual void PlayLoop();
    /// Stops where it is.
    virtual void Stop();
    /// The same as Stop for a sound held whole.
    virtual void Pause();
    /// From where it stopped, looping if the last play was.
    virtual void Resume();

    /// The buffer the sound plays from; null for a silent wave.
    virtual SoundBuffer* Buffer() const { return buffer_.get(); }
    const std::string& Name() const { return name_; }
    bool Looping() const { return looping_; }

private:
    std::string name_;
    std::unique_ptr<SoundBuffer> buffer_;
    bool looping_ = false;
};

/// The engine's volume scale 0..256 on the wave (above 256 counts as 256); nothing without a
/// buffer.
void SetWaveVolume(CWave& wave, int32_t volume);
/// Playing once or looping; false without a buffer.
bool IsPlaying(const CWave& wave);

}  // namespace kovra
