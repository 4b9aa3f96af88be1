#pragma once
// The format of PCM samples as wave files store it, and what the mixer can play.

#include <cstdint>
#include <string>

namespace kovra {

namespace wave_tag {
inline constexpr uint16_t kPcm = 1;
inline constexpr uint16_t kAdpcm = 2;
}  // namespace wave_tag

struct WaveFormat {
    uint16_t formatTag = wave_tag::kPcm;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;

    /// 16-bit PCM of that many channels at that rate.
    static WaveFormat Pcm16(uint16_t channels, uint32_t rate);
};

/// The mixer plays PCM of 1 or 2 channels, 8 or 16 bits, at 100..200,000 Hz, whose block
/// align and byte rate agree with them; anything else is refused with the reason in `why`
/// (a block align of 0 would divide by zero in every position formula).
bool PlayablePcm(const WaveFormat& format, std::string& why);

}  // namespace kovra
