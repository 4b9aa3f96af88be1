/*
 * Encodes interleaved 16-bit samples as an Ogg Vorbis stream with libvorbis and libogg. After a
 * VBR setup, the three header packets are flushed onto pages of their own, and the samples go in
 * as floats in slices. The drain step then moves every finished block through analysis and bitrate
 * management into packets and pages appended to out. A final empty write marks the end, the last
 * partial page is flushed, and every encoder and stream state is cleared. An empty vector comes
 * back when the encoder refuses the channel count, rate or quality.
 */
#include "sound/OggEncoder.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace kovra {

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    std::vector<uint8_t> out;
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    auto pages = [&](bool flush) {
        // pageout returns only full pages; flush also forces out whatever is buffered, which the
        // headers and the stream's end need.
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
    // Flushing here puts the headers on pages of their own, so the audio data starts on a fresh
    // page.
    pages(true);

    // Fed in slices, so the encoder's buffer stays small.
    constexpr size_t kSlice = 4096;
    // A trailing partial frame is dropped: 5 samples in stereo give 2 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    ogg_packet packet;
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                pages(false);
            }
        }
    };
    for (size_t first = 0; first < frames; first += kSlice) {
        const size_t count = std::min(kSlice, frames - first);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Scales to floats: −32,768 becomes −1.0 and 32,767 just under 1.0.
                buffer[c][i] = samples[(first + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)] / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Writing zero frames tells the encoder the stream has ended, so its last blocks come out in
    // the drain that follows.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    pages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace kovra
