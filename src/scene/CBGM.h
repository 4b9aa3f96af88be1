#pragma once
// A music track playing: a row of the music list streamed from its file (".wav", else
// ".ogg"), looping from the row's loop start or once, at the row's volume times the player's
// music volume, lowered while a voice plays.

#include <cstdint>
#include <memory>

#include "scene/CSoundObject.h"
#include "sound/CWaveStream.h"

namespace kovra {

class CBGM final : public CSoundObject {
public:
    /// Plays music-list row `row`, its volume fading from `startVolume` to `volume` percent
    /// over `fadeTime` hundredths of a second (set at once for 0 or while skipping), from
    /// `startPosition` thousandths of the track. A row the list lacks, or a track found under
    /// neither name, releases the object at once.
    CBGM(CObjectManager& manager, SoundServices& sound, int32_t row, int32_t fadeTime, int32_t volume,
         int32_t startVolume, int32_t startPosition);
    ~CBGM() override;

    void Update() override;
    CWave* Sound() const override { return stream_.get(); }
    /// The stream; null when the track could not be opened.
    CWaveStream* Stream() const { return stream_.get(); }
    /// The row's loop start frame; negative for a track that plays once.
    int64_t LoopStart() const { return loopStart_; }

private:
    void ApplyMusicVolume();

    std::unique_ptr<CWaveStream> stream_;
    int64_t loopStart_ = -1;
    int32_t rowVolume_ = 100;
};

}  // namespace kovra
