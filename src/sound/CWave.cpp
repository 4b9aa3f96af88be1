/*
 * Drives the wave's sound buffer for each play call; with no buffer, or after Release, every call
 * does nothing, except that Play and PlayLoop still record whether the wave loops.
 */
#include "sound/CWave.h"

#include "sound/WaveVolume.h"

namespace kovra {

CWave::CWave(std::string name, std::unique_ptr<SoundBuffer> buffer)
    : name_(std::move(name)), buffer_(std::move(buffer)) {}

CWave::~CWave() = default;

void CWave::Release() {
    Stop();
    buffer_.reset();
}

void CWave::Play() {
    looping_ = false;
    if (!buffer_) return;
    buffer_->Stop();
    // Stopped and rewound first, so playing a wave that is already sounding starts it over.
    buffer_->SetPosition(0);
    buffer_->Play(false);
}

void CWave::PlayLoop() {
    looping_ = true;
    if (!buffer_) return;
    buffer_->Stop();
    buffer_->SetPosition(0);
    buffer_->Play(true);
}

void CWave::Stop() {
    if (buffer_) buffer_->Stop();
}

void CWave::Pause() { Stop(); }

void CWave::Resume() {
    if (buffer_) buffer_->Play(looping_);
}

void SetWaveVolume(CWave& wave, int32_t volume) {
    if (SoundBuffer* buffer = wave.Buffer()) buffer->SetVolume(VolumeToMillibels(volume));
}

bool IsPlaying(const CWave& wave) { return wave.Buffer() != nullptr && wave.Buffer()->IsPlaying(); }

}  // namespace kovra
