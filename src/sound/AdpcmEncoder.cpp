#include "sound/AdpcmEncoder.h"

#include <algorithm>
#include <cstdlib>

#include "sound/AdpcmChannel.h"
#include "fs/ByteOrder.h"

namespace kovra {

namespace {

constexpr uint32_t kBlockBytesPerChannel = 256;

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The code whose correction comes nearest to `target`, and the channel moved on by it.
uint32_t EncodeOne(adpcm::Channel& channel, int32_t target) {
    const int32_t error = target - channel.Predicted();
    const int32_t step = std::max(channel.step, 1);
    const int32_t rounded = (error >= 0 ? error + step / 2 : error - step / 2) / step;
    const auto code = static_cast<uint32_t>(std::clamp(rounded, -8, 7)) & 0xF;
    channel.Next(code);
    return code;
}

// A channel at the start of a block with predictor `p`, its first two samples, and a step
// fitting the first correction.
adpcm::Channel Start(int p, int32_t older, int32_t newer, int32_t third) {
    adpcm::Channel channel;
    channel.coefficient1 = adpcm::kCoefficients[p][0];
    channel.coefficient2 = adpcm::kCoefficients[p][1];
    channel.sample1 = newer;
    channel.sample2 = older;
    channel.step = std::clamp(std::abs(third - channel.Predicted()) / 2, adpcm::kMinStep, 32767);
    return channel;
}

}  // namespace

std::vector<uint8_t> EncodeAdpcmWav(const std::vector<int16_t>& samples, uint16_t channels, uint32_t rate) {
    const uint32_t blockAlign = kBlockBytesPerChannel * channels;
    const uint32_t framesPerBlock = 2 + (blockAlign - 7 * channels) * 2 / channels;
    const size_t frames = samples.size() / channels;
    auto at = [&](size_t frame, uint32_t c) {
        return int32_t{samples[std::min(frame, frames - 1) * channels + c]};
    };

    std::vector<uint8_t> data;
    for (size_t first = 0; first < frames; first += framesPerBlock) {
        const size_t count = std::max<size_t>(std::min<size_t>(framesPerBlock, frames - first), 2);
        // Mono codes come two to a byte: an odd count takes one more, repeating the last sample.
        const size_t codes = (count - 2) * channels + ((count - 2) * channels) % 2;
        // Each channel's predictor: the one whose decoding of this block strays least.
        adpcm::Channel chosen[2];
        int predictor[2] = {0, 0};
        for (uint32_t c = 0; c < channels; ++c) {
            int64_t best = INT64_MAX;
            for (int p = 0; p < adpcm::kPredictors; ++p) {
                adpcm::Channel trial = Start(p, at(first, c), at(first + 1, c), at(first + 2, c));
                const adpcm::Channel start = trial;
                int64_t stray = 0;
                for (size_t f = 2; f < count && stray < best; ++f) {
                    EncodeOne(trial, at(first + f, c));
                    const int64_t d = trial.sample1 - at(first + f, c);
                    stray += d * d;
                }
                if (stray < best) {
                    best = stray;
                    chosen[c] = start;
                    predictor[c] = p;
                }
            }
        }
        for (uint32_t c = 0; c < channels; ++c) data.push_back(static_cast<uint8_t>(predictor[c]));
        for (uint32_t c = 0; c < channels; ++c) PutLe16(data, static_cast<uint16_t>(chosen[c].step));
        for (uint32_t c = 0; c < channels; ++c) PutLe16(data, static_cast<uint16_t>(chosen[c].sample1));
        for (uint32_t c = 0; c < channels; ++c) PutLe16(data, static_cast<uint16_t>(chosen[c].sample2));
        // The codes: frame by frame, channel by channel, two to a byte, the high nibble first.
        uint32_t pending = 0;
        for (size_t n = 0; n < codes; ++n) {
            const uint32_t c = n % channels;
            const uint32_t code = EncodeOne(chosen[c], at(first + 2 + n / channels, c));
            if (n % 2 == 0) {
                pending = code << 4;
            } else {
                data.push_back(static_cast<uint8_t>(pending | code));
            }
        }
    }

    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLe32(out, static_cast<uint32_t>(4 + 8 + 50 + 8 + data.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe32(out, 50);
    PutLe16(out, 2);
    PutLe16(out, channels);
    PutLe32(out, rate);
    PutLe32(out, static_cast<uint32_t>(uint64_t{rate} * blockAlign / framesPerBlock));
    PutLe16(out, blockAlign);
    PutLe16(out, 4);
    PutLe16(out, 32);  // the extra bytes: samples per block, the coefficient count and table
    PutLe16(out, framesPerBlock);
    PutLe16(out, adpcm::kPredictors);
    for (const auto& pair : adpcm::kCoefficients) {
        PutLe16(out, static_cast<uint16_t>(pair[0]));
        PutLe16(out, static_cast<uint16_t>(pair[1]));
    }
    PutTag(out, "data");
    PutLe32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace kovra
