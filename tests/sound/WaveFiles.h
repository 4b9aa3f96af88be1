#pragma once
// Wave files made in memory for the sound tests: RIFF files chunk by chunk, and Ogg Vorbis
// streams from the tools' encoder.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fs/ByteOrder.h"
#include "sound/OggEncoder.h"

namespace kovra::test {

using Bytes = std::vector<uint8_t>;

/// A chunk: its tag, its size (the body's unless given) and its body.
inline Bytes Chunk(const char* tag, const Bytes& body, int64_t declaredSize = -1) {
    Bytes out(tag, tag + 4);
    PutLe32(out, static_cast<uint32_t>(declaredSize < 0 ? int64_t(body.size()) : declaredSize));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

/// "RIFF", a size, "WAVE" and the chunks.
inline Bytes Riff(std::initializer_list<Bytes> chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return Chunk("RIFF", body);
}

/// A format chunk's body: tag, channels, rate, byte rate, block align, bits, then `extra`.
inline Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate, uint16_t blockAlign,
                    uint16_t bits, const Bytes& extra = {}) {
    Bytes out;
    PutLe16(out, tag);
    PutLe16(out, channels);
    PutLe32(out, rate);
    PutLe32(out, byteRate);
    PutLe16(out, blockAlign);
    PutLe16(out, bits);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

/// `seconds` of a `frequency` sine at half scale, `channels` interleaved, as Ogg Vorbis.
inline Bytes OggSine(int channels, int rate, double seconds, double frequency) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<int16_t>(16384 * std::sin(2 * M_PI * frequency * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
    return EncodeOgg(samples, channels, rate, 0.4f);
}

}  // namespace kovra::test
