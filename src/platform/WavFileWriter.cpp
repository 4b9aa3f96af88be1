/*
 * Streams a WAV file into a temporary file beside the target and gives it the target's name only
 * on Close. Open creates the temporary and writes a header with zero sizes. Append converts
 * samples to little-endian bytes and writes them after the header, at offsets kept by dataBytes_.
 * Close rewrites the header with the real size, syncs and replaces the target. Any failure goes
 * through failed_ or Discard, which closes and removes the temporary.
 */
#include "platform/WavFileWriter.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/AudioOutput.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace kovra::platform {

namespace {

// Bytes per frame, 2 per sample times the channel count: 4 for stereo.
constexpr uint32_t kBlockAlign = sizeof(int16_t) * kAudioChannels;

// Low byte first. Put32 builds on it, so 0x12345678 is stored as 78 56 34 12.
void Put16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value) {
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

}  // namespace

bool WavFileWriter::Open(const std::string& diskPath) {
    // A file already open is thrown away first, not kept.
    Discard();
    temporary_ = CreateUniqueFile(diskPath + ".tmp");
    // Both an empty name and a failed open end in Discard, so no temporary is left behind.
    if (temporary_.empty() || !file_.Open(temporary_, DiskFile::Mode::Write)) {
        log::Error("cannot create a temporary file beside %s", diskPath.c_str());
        Discard();
        return false;
    }
    target_ = diskPath;
    dataBytes_ = 0;
    failed_ = false;
    // Sizes stay zero until Close knows them.
    if (!WriteHeader(0)) {
        log::Error("cannot write %s", PathForLog(temporary_).c_str());
        Discard();
        return false;
    }
    return true;
}

std::array<uint8_t, kWavHeaderBytes> WavHeader(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes) {
    std::array<uint8_t, kWavHeaderBytes> header{};
    auto tag = [&](size_t at, const char* text) {
        for (size_t i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(text[i]);
    };
    // For 2 channels of 16 bits this is 4, and at a rate of 44100 the bytes per second come to
    // 176400.
    const uint32_t blockAlign = channels * bits / 8u;
    tag(0, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 plus the data.
    Put32(&header[4], kWavHeaderBytes - 8 + dataBytes);
    tag(8, "WAVE");
    tag(12, "fmt ");
    Put32(&header[16], 16);  // format chunk size
    Put16(&header[20], 1);   // integer PCM
    Put16(&header[22], channels);
    Put32(&header[24], rate);
    Put32(&header[28], rate * blockAlign);  // bytes per second
    Put16(&header[32], blockAlign);
    Put16(&header[34], bits);
    tag(36, "data");
    Put32(&header[40], dataBytes);
    return header;
}

bool WavFileWriter::WriteHeader(uint32_t dataBytes) {
    const auto header = WavHeader(kAudioChannels, kAudioRate, 16, dataBytes);
    return file_.WriteAt(0, header.data(), header.size());
}

void WavFileWriter::Append(const int16_t* stereoFrames, int frames) {
    // After a failure further frames are ignored, and failed_ stays set for Close.
    if (!file_.IsOpen() || failed_ || frames <= 0) return;
    size_t bytes = static_cast<size_t>(frames) * kBlockAlign;
    // The header's sizes are 32-bit: about six and a half hours of sound fit.
    if (dataBytes_ + bytes > std::numeric_limits<uint32_t>::max() - kWavHeaderBytes) {
        log::Error("%s: the sound written passes the largest size a WAV file can hold",
                   target_.c_str());
        failed_ = true;
        return;
    }
    // Samples go out little-endian whatever the machine.
    uint8_t chunk[4096];
    size_t samples = static_cast<size_t>(frames) * kAudioChannels;
    uint64_t at = kWavHeaderBytes + dataBytes_;
    for (size_t done = 0; done < samples && !failed_;) {
        // The chunk holds 2048 samples. 1500 stereo frames are 3000 samples, written as 2048 and
        // then 952.
        size_t count = std::min(samples - done, sizeof(chunk) / 2);
        for (size_t i = 0; i < count; ++i)
            Put16(&chunk[2 * i], static_cast<uint16_t>(stereoFrames[done + i]));
        if (!file_.WriteAt(at, chunk, 2 * count)) {
            log::Error("cannot write %s", PathForLog(temporary_).c_str());
            failed_ = true;
        }
        at += 2 * count;
        done += count;
    }
    dataBytes_ += bytes;
}

bool WavFileWriter::Close() {
    if (!file_.IsOpen()) return false;
    // After a failure the header is not rewritten. The cast cannot truncate because Append caps
    // dataBytes_.
    bool written = !failed_ && WriteHeader(static_cast<uint32_t>(dataBytes_)) && file_.Sync();
    file_.Close();
    // On any failure Discard removes the temporary; on success the name fields are cleared so the
    // destructor's Discard removes nothing.
    if (!written || !ReplaceFile(temporary_, target_)) {
        log::Error("cannot write %s", target_.c_str());
        Discard();
        return false;
    }
    temporary_.clear();
    target_.clear();
    return true;
}

void WavFileWriter::Discard() {
    file_.Close();
    if (!temporary_.empty()) RemoveFile(temporary_);
    temporary_.clear();
    target_.clear();
}

}  // namespace kovra::platform
