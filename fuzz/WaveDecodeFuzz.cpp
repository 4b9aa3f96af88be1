// A wave entry of arbitrary bytes decoded whole, as a sound held in memory is, and in parts
// with seeks, as a stream decodes: refused, or whole frames, never a read past the data.

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/CWaveDecode.h"
#include "sound/DecodeWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kovra;
    CFile whole;
    whole.OpenOwnedMemory(std::vector<uint8_t>(data, data + size));
    DecodedWave wave;
    DecodeWave(whole, "fuzz", wave);
    for (WaveKind kind : {WaveKind::Pcm, WaveKind::Ogg}) {
        CFile file;
        file.OpenOwnedMemory(std::vector<uint8_t>(data, data + size));
        std::unique_ptr<CWaveDecode> decoder = MakeWaveDecoder(kind);
        if (!decoder->Open(file)) continue;
        std::vector<uint8_t> part(4096);
        decoder->Decode(part.data(), static_cast<uint32_t>(part.size()));
        decoder->SeekOutput(decoder->OutputSize() / 2);
        decoder->Decode(part.data(), static_cast<uint32_t>(part.size()));
    }
    return 0;
}
