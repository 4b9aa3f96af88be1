#pragma once
// RIFF WAVE files of Microsoft ADPCM: blocks of 4-bit codes, each block starting from a
// header per channel (predictor, step and two whole samples). The output is 16-bit PCM. It
// decodes from the start only, whole blocks at a time, for buffers that hold a sound whole.

#include <array>

#include "sound/CWaveDecode.h"

namespace kovra {

class CWaveDecodeADPCM final : public CWaveDecode {
public:
    /// Takes format tag 2 with 1 or 2 channels and blocks of at least one header per channel.
    /// The output size counts every whole block and, from a last block cut short, its header
    /// samples and the codes it holds whole.
    bool Open(CFile& file) override;
    /// Decodes the blocks that fit in `count` bytes. A block whose predictor is outside the
    /// seven standard ones ends the data before it.
    uint32_t Decode(uint8_t* destination, uint32_t count) override;

private:
    /// Output frames of a block of `bytes` coded bytes (0 when it lacks a whole header).
    uint32_t FramesOf(uint32_t bytes) const;
    /// Decodes one block of `bytes` from `coded` into `out`; false for a bad predictor.
    bool DecodeBlock(const uint8_t* coded, uint32_t bytes, int16_t* out) const;

    uint32_t dataSize_ = 0;
    uint32_t consumed_ = 0;  // coded bytes decoded so far
    uint16_t codedBlock_ = 0;
    uint16_t channels_ = 0;
    bool ended_ = false;
};

}  // namespace kovra
