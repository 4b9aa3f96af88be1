#pragma once
// RIFF WAVE files of plain PCM: the samples are the output as they are.

#include "sound/CWaveDecode.h"

namespace kovra {

class CWaveDecodePCM final : public CWaveDecode {
public:
    /// Takes a format chunk of at most 18 bytes (a longer one is some other coding) holding a
    /// format the mixer plays; data running past the end of the file is cut to the sample
    /// frames the file holds.
    bool Open(CFile& file) override;
    uint32_t Decode(uint8_t* destination, uint32_t count) override;
    bool SeekOutput(uint32_t offset) override;

private:
    uint32_t dataOffset_ = 0;
    uint32_t position_ = 0;  // output bytes handed out
};

}  // namespace kovra
