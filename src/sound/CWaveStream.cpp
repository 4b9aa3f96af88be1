#include "sound/CWaveStream.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Log.h"
#include "sound/Mixer.h"

namespace kovra {

namespace {

// The buffer's notifications: the cursor back at the start, at the middle, and the stop.
constexpr uint32_t kAtStart = 1u << 0, kAtMiddle = 1u << 1, kAtStop = 1u << 2;

bool EndsWithOgg(std::string_view name) { return name.size() >= 4 && SameName(name.substr(name.size() - 4), ".ogg"); }

}  // namespace

CWaveStream::CWaveStream(Mixer& mixer, const CPack& pack) : CWave("", nullptr), mixer_(mixer), pack_(pack) {}

CWaveStream::~CWaveStream() { Close(); }

bool CWaveStream::OpenStream(std::string_view name) {
    Close();
    if (!file_.OpenEntry(pack_, name)) {
        // Callers try the next name; they say when none is found.
        log::Debug("music %s: no such entry", log::Printable(name).c_str());
        return false;
    }
    decoder_ = MakeWaveDecoder(EndsWithOgg(name) ? WaveKind::Ogg : WaveKind::Pcm);
    if (!decoder_->Open(file_)) {
        log::Error("music %s: %s", log::Printable(name).c_str(), decoder_->Why().c_str());
        Close();
        return false;
    }
    const WaveFormat& format = decoder_->Format();
    // A second a half, in whole frames.
    halfBytes_ = format.avgBytesPerSec / format.blockAlign * format.blockAlign;
    buffer_ = mixer_.CreateBuffer(format, std::vector<uint8_t>(size_t{halfBytes_} * 2, 0));
    if (!buffer_) {
        Close();
        return false;
    }
    const std::array<uint32_t, 3> positions = {0, halfBytes_, PositionNotifier::kOnStop};
    buffer_->SetNotificationPositions(positions);
    feed_ = std::make_unique<StreamFeed>(*decoder_);
    state_ = kStopped;
    return true;
}

void CWaveStream::Start(int64_t frame, bool looping, int64_t loopStart) {
    Stop();
    if (!buffer_ || !feed_) return;
    looping_ = looping;
    loopStart_ = loopStart;
    if (!feed_->Start(frame, looping, loopStart)) return;
    // Both halves at once: the track from the start frame for the next two seconds.
    uint8_t* samples = buffer_->Samples().data();
    feed_->Fill(0, samples, halfBytes_);
    feed_->Fill(1, samples + halfBytes_, halfBytes_);
    buffer_->SetPosition(0);
    state_ = kPlaying;
    buffer_->Notifier().Take();
    buffer_->Notifier().ProducerStarted();
    thread_ = std::thread([this] { RefillLoop(); });
    buffer_->Play(true);
}

// Reaching the middle means the first half has played: it takes the track's next second; back
// at the start, the second half does. The thread ends when the buffer stops.
void CWaveStream::RefillLoop() {
    PositionNotifier& notifier = buffer_->Notifier();
    uint8_t* samples = buffer_->Samples().data();
    for (;;) {
        const uint32_t bits = notifier.Wait();
        if ((bits & kAtStop) != 0 || state_ == kStopped) break;
        if ((bits & kAtMiddle) != 0) feed_->Fill(0, samples, halfBytes_);
        if ((bits & kAtStart) != 0) feed_->Fill(1, samples + halfBytes_, halfBytes_);
    }
    notifier.ProducerGone();
}

void CWaveStream::PlayFrom(int64_t frame) { Start(frame, false, -1); }

void CWaveStream::PlayLooping(int64_t loopStart, int64_t frame) { Start(frame, true, loopStart); }

void CWaveStream::Restart() {
    if (looping_) {
        PlayLooping(loopStart_, 0);
    } else {
        PlayFrom(0);
    }
}

void CWaveStream::Stop() {
    if (state_ != kStopped) {
        state_ = kStopped;
        if (buffer_) buffer_->Stop();  // raises the stop notification the thread ends on
    }
    if (thread_.joinable()) {
        if (buffer_) buffer_->Notifier().Raise(kAtStop);
        thread_.join();
    }
}

void CWaveStream::Pause() {
    const int32_t state = State();
    if (state == kPaused || state == kStopped) return;
    pausedFrame_ = CurrentFrame();
    Stop();
    state_ = kPaused;
}

void CWaveStream::Resume() {
    if (state_ != kPaused) return;
    if (looping_) {
        PlayLooping(loopStart_, pausedFrame_);
    } else {
        PlayFrom(pausedFrame_);
    }
}

int32_t CWaveStream::State() const {
    const int32_t state = state_;
    return state == kPlaying && feed_ && feed_->Ended() ? kEnded : state;
}

int64_t CWaveStream::CurrentFrame() const {
    if (state_ != kPlaying || !buffer_ || !feed_ || !thread_.joinable()) return 0;
    return feed_->CurrentFrame(buffer_->Position(), halfBytes_);
}

int64_t CWaveStream::TotalFrames() const {
    return feed_ ? feed_->DataSize() / feed_->BlockAlign() : 0;
}

uint32_t CWaveStream::SampleRate() const {
    return buffer_ ? buffer_->Format().samplesPerSec : 0;
}

void CWaveStream::Release() { Close(); }

void CWaveStream::Close() {
    Stop();
    buffer_.reset();
    feed_.reset();
    decoder_.reset();
    file_.Close();
    state_ = kStopped;
}

}  // namespace kovra
