#pragma once
// A decoder of one wave file kind, reading a CFile: it parses the headers on Open, then hands
// out PCM samples in the output format on each Decode. Static buffers decode a file whole;
// streams decode it in parts and seek.

#include <cstdint>
#include <memory>
#include <string>

#include "fs/CFile.h"
#include "sound/WaveFormat.h"

namespace kovra {

class CWaveDecode {
public:
    virtual ~CWaveDecode() = default;

    /// Parses the headers of `file` (kept for the decoder's life) from its current position;
    /// false, with the reason in Why(), for data this decoder does not take.
    virtual bool Open(CFile& file) = 0;
    /// Writes up to `count` bytes of output into `destination`; returns how many it wrote,
    /// fewer only at the end of the data or on damaged data.
    virtual uint32_t Decode(uint8_t* destination, uint32_t count) = 0;
    /// The next Decode starts at output byte `offset`; false when the decoder cannot seek.
    virtual bool SeekOutput(uint32_t offset) {
        static_cast<void>(offset);
        return false;
    }

    const WaveFormat& Format() const { return format_; }
    /// Bytes of output the whole data gives, whole sample frames only.
    uint32_t OutputSize() const { return outputSize_; }
    const std::string& Why() const { return why_; }

protected:
    bool Refuse(std::string why) {
        why_ = std::move(why);
        return false;
    }

    CFile* file_ = nullptr;
    WaveFormat format_;
    uint32_t outputSize_ = 0;
    std::string why_;
};

/// The decoders in the order a wave buffer tries them: RIFF PCM, Ogg Vorbis, RIFF Microsoft
/// ADPCM.
enum class WaveKind { Pcm, Ogg, Adpcm };
std::unique_ptr<CWaveDecode> MakeWaveDecoder(WaveKind kind);

}  // namespace kovra
