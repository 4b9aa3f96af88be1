/*
 * Plays a voice line once. The constructor loads the wave and starts it. Update follows the volume
 * channel each frame and releases the object once the sound has stopped or faded out. The position
 * calls convert between the buffer's byte position and milliseconds through its average bytes per
 * second.
 */
#include "scene/CVoice.h"

#include <string>

#include "data/SettingOffsets.h"
#include "sound/SoundBuffer.h"

namespace kovra {

CVoice::CVoice(CObjectManager& manager, SoundServices& sound, std::string_view name, int32_t volume)
    : CSoundObject(manager, sound) {
    const std::string base(name);
    wave_ = LoadWave(sound_.waves, base + ".ogg");
    if (!wave_) wave_ = LoadWave(sound_.waves, base + ".wav");
    if (!wave_) {
        Release();
        return;
    }
    volume_.SetLinear(0, volume, volume);
    // Applied before Play, so the line is heard at the voice volume from its first sample.
    ApplyVoiceVolume();
    wave_->Play();
}

void CVoice::Update() {
    if (!wave_) return;
    AdvanceVolume();
    ApplyVoiceVolume();
    ReleaseWhenFadedOut();
    if (!IsPlaying(*wave_)) Release();
}

bool CVoice::Playing() const { return wave_ && IsPlaying(*wave_); }

int64_t CVoice::PositionMs() const {
    const SoundBuffer* buffer = wave_ ? wave_->Buffer() : nullptr;
    if (!buffer) return 0;
    // Bytes to milliseconds: position 88200 at 176400 bytes per second gives 500.
    return int64_t{buffer->Position()} * 1000 / buffer->Format().avgBytesPerSec;
}

void CVoice::AdvanceTo(int64_t ms) {
    SoundBuffer* buffer = wave_ ? wave_->Buffer() : nullptr;
    if (!buffer || ms <= PositionMs()) return;
    const int64_t bytes = ms * buffer->Format().avgBytesPerSec / 1000;
    // Only moves forward. A target at or past the buffer's end is ignored, so the line keeps its
    // current position.
    if (bytes < buffer->Size()) buffer->SetPosition(static_cast<uint32_t>(bytes));
}

void CVoice::ApplyVoiceVolume() { ApplyVolume(ScaledVolume(settings::kVoiceVolume)); }

}  // namespace kovra
