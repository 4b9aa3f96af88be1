#pragma once
// Wave files made in memory for the sound tests: RIFF files chunk by chunk, and Ogg Vorbis
// streams encoded with the Vorbis encoder.

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kovra::test {

using Bytes = std::vector<uint8_t>;

inline void PutU16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(Bytes& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

/// A chunk: its tag, its size (the body's unless given) and its body.
inline Bytes Chunk(const char* tag, const Bytes& body, int64_t declaredSize = -1) {
    Bytes out(tag, tag + 4);
    PutU32(out, static_cast<uint32_t>(declaredSize < 0 ? int64_t(body.size()) : declaredSize));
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
    PutU16(out, tag);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, byteRate);
    PutU16(out, blockAlign);
    PutU16(out, bits);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

/// `seconds` of a `frequency` sine at `rate`, `channels` interleaved, encoded as Ogg Vorbis.
inline Bytes OggSine(int channels, int rate, double seconds, double frequency) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    Bytes out;
    ogg_page page;
    auto pages = [&](bool flush) {
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    pages(true);
    const int frames = static_cast<int>(seconds * rate);
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            buffer[c][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * frequency * i / rate));
        }
    }
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            pages(false);
        }
    }
    pages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace kovra::test
