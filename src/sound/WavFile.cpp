/*
 * Builds a whole PCM wave file in memory: the platform writer's header for the format and the
 * sample byte count, followed by the samples.
 */
#include "sound/WavFile.h"

#include "platform/WavFileWriter.h"

namespace kovra {

std::vector<uint8_t> EncodeWav(const WaveFormat& format, const std::vector<uint8_t>& samples) {
    const auto header = platform::WavHeader(format.channels, format.samplesPerSec, format.bitsPerSample,
                                            static_cast<uint32_t>(samples.size()));
    std::vector<uint8_t> out(header.begin(), header.end());
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace kovra
