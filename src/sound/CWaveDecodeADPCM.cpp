/*
 * Decodes a RIFF Microsoft ADPCM file into 16-bit PCM, one coded block at a time. Open checks the
 * format chunk, fixes the channel count and block size, and works out the output size. Decode
 * reads blocks in turn from the file, DecodeBlock turns each into samples through one
 * adpcm::Channel per channel, and the samples are written little-endian. Decoding only moves
 * forward, tracked by consumed_, and ends for good after a short read or a bad predictor.
 */
#include "sound/CWaveDecodeADPCM.h"

#include <algorithm>
#include <vector>

#include "fs/ByteOrder.h"
#include "sound/AdpcmChannel.h"
#include "sound/RiffWave.h"

namespace kovra {

namespace {

using adpcm::Channel;

constexpr uint32_t kAdpcmFormat = 20;  // the common 18 bytes and the samples per block

int16_t S16(const uint8_t* p) { return static_cast<int16_t>(LoadLe16(p)); }

}  // namespace

bool CWaveDecodeADPCM::Open(CFile& file) {
    RiffWave riff;
    std::string why;
    if (!riff.Read(file, why)) return Refuse(why);
    if (riff.format.size() < kAdpcmFormat) return Refuse("the format chunk is too short for ADPCM");
    if (riff.U16(0) != wave_tag::kAdpcm) return Refuse("format tag " + std::to_string(riff.U16(0)) + " is not ADPCM");
    channels_ = riff.U16(2);
    // Offset 12 of the format chunk is the block alignment: one coded block's bytes for all
    // channels together.
    codedBlock_ = riff.U16(12);
    if (channels_ < 1 || channels_ > 2) return Refuse(std::to_string(channels_) + " channels (1 or 2 play)");
    // Each channel's block header takes 7 bytes: predictor, step and two samples.
    if (codedBlock_ < 7 * channels_) return Refuse("blocks of " + std::to_string(codedBlock_) + " bytes");
    format_ = WaveFormat::Pcm16(channels_, riff.U32(4));
    if (!PlayablePcm(format_, why)) return Refuse(why);
    file_ = &file;
    dataSize_ = riff.dataSize;
    const uint32_t blocks = dataSize_ / codedBlock_;
    // A trailing partial block still adds its whole frames; mono 256-byte blocks give 2 + 249 * 2
    // = 500 frames each.
    const uint64_t frames = uint64_t{blocks} * FramesOf(codedBlock_) + FramesOf(dataSize_ % codedBlock_);
    // The cap is the largest multiple of 4 that fits in 32 bits, so even a capped size ends on a
    // whole mono or stereo 16-bit frame.
    outputSize_ = static_cast<uint32_t>(std::min<uint64_t>(frames * format_.blockAlign, UINT32_MAX / 4 * 4));
    consumed_ = 0;
    ended_ = false;
    return true;
}

uint32_t CWaveDecodeADPCM::FramesOf(uint32_t bytes) const {
    const uint32_t header = 7u * channels_;
    if (bytes < header) return 0;
    // Two frames come from the header, and each later byte holds two 4-bit codes: two mono frames
    // or one stereo frame. Stereo 512-byte blocks give 2 + 498 * 2 / 2 = 500 frames.
    return 2 + (bytes - header) * 2 / channels_;
}

bool CWaveDecodeADPCM::DecodeBlock(const uint8_t* coded, uint32_t bytes, int16_t* out) const {
    std::array<Channel, 2> channels{};
    const uint32_t count = channels_;
    for (uint32_t c = 0; c < count; ++c) {
        const uint8_t predictor = coded[c];
        // A predictor past the table marks the block as damaged, and Decode then ends the stream.
        if (predictor >= adpcm::kPredictors) return false;
        Channel& channel = channels[c];
        channel.coefficient1 = adpcm::kCoefficients[predictor][0];
        channel.coefficient2 = adpcm::kCoefficients[predictor][1];
        channel.step = S16(coded + count + 2 * c);
        channel.sample1 = S16(coded + 3 * count + 2 * c);
        channel.sample2 = S16(coded + 5 * count + 2 * c);
    }
    // The older sample comes first, then the newer.
    for (uint32_t c = 0; c < count; ++c) *out++ = static_cast<int16_t>(channels[c].sample2);
    for (uint32_t c = 0; c < count; ++c) *out++ = static_cast<int16_t>(channels[c].sample1);
    // The high nibble first; in stereo the high nibble is the left channel's.
    for (uint32_t at = 7 * count; at < bytes; ++at) {
        const uint8_t byte = coded[at];
        if (count == 2) {
            *out++ = channels[0].Next(byte >> 4);
            *out++ = channels[1].Next(byte & 0xF);
        } else {
            *out++ = channels[0].Next(byte >> 4);
            *out++ = channels[0].Next(byte & 0xF);
        }
    }
    return true;
}

uint32_t CWaveDecodeADPCM::Decode(uint8_t* destination, uint32_t count) {
    if (!file_) return 0;
    std::vector<uint8_t> coded(codedBlock_);
    std::vector<int16_t> samples(size_t{FramesOf(codedBlock_)} * channels_);
    uint32_t written = 0;
    while (!ended_ && consumed_ < dataSize_) {
        const uint32_t bytes = std::min<uint32_t>(codedBlock_, dataSize_ - consumed_);
        const uint32_t outBytes = FramesOf(bytes) * format_.blockAlign;
        // Only whole blocks are written: if the next block's output does not fit in what remains
        // of `count`, the call returns what it has, so a `count` below one block's output gives 0.
        // A remnant shorter than the header gives no frames and also stops here.
        if (outBytes == 0 || outBytes > count - written) break;
        if (file_->Read(bytes, coded.data()) != bytes || !DecodeBlock(coded.data(), bytes, samples.data())) {
            ended_ = true;
            break;
        }
        for (uint32_t i = 0; i < outBytes / 2; ++i) {
            const auto v = static_cast<uint16_t>(samples[i]);
            destination[written + 2 * i] = static_cast<uint8_t>(v);
            destination[written + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
        written += outBytes;
        consumed_ += bytes;
    }
    return written;
}

}  // namespace kovra
