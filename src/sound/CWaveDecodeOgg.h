#pragma once
// Ogg Vorbis files through the Vorbis file library, reading the CFile through callbacks. The
// output is 16-bit little-endian PCM of the stream's channels and rate.

#include <vorbis/vorbisfile.h>

#include "sound/CWaveDecode.h"

namespace kovra {

class CWaveDecodeOgg final : public CWaveDecode {
public:
    CWaveDecodeOgg() = default;
    ~CWaveDecodeOgg() override;
    CWaveDecodeOgg(const CWaveDecodeOgg&) = delete;
    CWaveDecodeOgg& operator=(const CWaveDecodeOgg&) = delete;

    /// Takes 1 or 2 channels; every chained part must keep the first part's format. The
    /// output size is the stream's sample frames times the block align.
    bool Open(CFile& file) override;
    /// Stops early at the end, at a decoding error, or where a chained part would change the
    /// format.
    uint32_t Decode(uint8_t* destination, uint32_t count) override;
    bool SeekOutput(uint32_t offset) override;

private:
    OggVorbis_File vorbis_{};
    bool open_ = false;
};

}  // namespace kovra
