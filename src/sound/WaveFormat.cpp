/*
 * Builds 16-bit PCM formats and checks whether a format is one the mixer accepts, giving the
 * reason when it is not.
 */
#include "sound/WaveFormat.h"

namespace kovra {

WaveFormat WaveFormat::Pcm16(uint16_t channels, uint32_t rate) {
    WaveFormat format;
    format.formatTag = wave_tag::kPcm;
    format.channels = channels;
    format.samplesPerSec = rate;
    // Two bytes a sample per channel: stereo gives a block align of 4, and at 44,100 Hz a byte
    // rate of 176,400.
    format.blockAlign = static_cast<uint16_t>(channels * 2);
    format.avgBytesPerSec = rate * format.blockAlign;
    format.bitsPerSample = 16;
    return format;
}

bool PlayablePcm(const WaveFormat& format, std::string& why) {
    // The checks run in order and only the first failure goes into why; why is left untouched when
    // the format plays.
    if (format.formatTag != wave_tag::kPcm) {
        why = "format tag " + std::to_string(format.formatTag) + " is not PCM";
    } else if (format.channels < 1 || format.channels > 2) {
        why = std::to_string(format.channels) + " channels (1 or 2 play)";
    } else if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        why = std::to_string(format.bitsPerSample) + " bits a sample (8 or 16 play)";
    } else if (format.samplesPerSec < 100 || format.samplesPerSec > 200000) {
        why = "a rate of " + std::to_string(format.samplesPerSec) + " Hz (100..200,000 play)";
    } else if (format.blockAlign != format.channels * format.bitsPerSample / 8 ||
               format.avgBytesPerSec != format.samplesPerSec * format.blockAlign) {
        why = "block align " + std::to_string(format.blockAlign) + " and byte rate " +
              std::to_string(format.avgBytesPerSec) + " do not match the format";
    } else {
        return true;
    }
    return false;
}

}  // namespace kovra
