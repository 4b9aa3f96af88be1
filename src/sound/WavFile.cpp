#include "sound/WavFile.h"

#include "sound/LittleEndianBytes.h"

namespace kovra {

namespace {

using le::Put16;
using le::Put32;
using le::PutTag;

}  // namespace

std::vector<uint8_t> EncodeWav(const WaveFormat& format, const std::vector<uint8_t>& samples) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size());
    PutTag(out, "RIFF");
    Put32(out, static_cast<uint32_t>(36 + samples.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, format.formatTag);
    Put16(out, format.channels);
    Put32(out, format.samplesPerSec);
    Put32(out, format.avgBytesPerSec);
    Put16(out, format.blockAlign);
    Put16(out, format.bitsPerSample);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(samples.size()));
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

}  // namespace kovra
