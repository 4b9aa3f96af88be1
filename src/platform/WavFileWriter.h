#pragma once
// Writes 16-bit stereo PCM at the output rate to a WAV file as it comes. The samples go to a
// temporary file beside the target; Close writes the final sizes into the header and only
// then gives the file its name, so an interrupted run never leaves a half-written WAV behind.

#include <array>
#include <cstdint>
#include <string>

#include "platform/DiskFile.h"

namespace kovra::platform {

inline constexpr uint32_t kWavHeaderBytes = 44;

/// The header of a plain PCM WAV file holding `dataBytes` of samples.
std::array<uint8_t, kWavHeaderBytes> WavHeader(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes);

class WavFileWriter {
public:
    WavFileWriter() = default;
    /// A file never closed is thrown away.
    ~WavFileWriter() { Discard(); }
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    /// Starts a file that will become `diskPath`; false with a log line when it cannot.
    bool Open(const std::string& diskPath);
    bool IsOpen() const { return file_.IsOpen(); }
    /// Appends interleaved stereo frames. A failed write is logged once and makes Close fail.
    void Append(const int16_t* stereoFrames, int frames);
    /// Completes the header and puts the file in place; false (nothing left behind) on failure.
    bool Close();
    void Discard();

private:
    bool WriteHeader(uint32_t dataBytes);

    DiskFile file_;
    std::string target_;
    std::string temporary_;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace kovra::platform
