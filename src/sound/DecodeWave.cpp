/*
 * MakeWaveDecoder maps a kind to its decoder. DecodeWave tries PCM, Ogg and ADPCM in turn, seeking
 * back to the starting position before each, and joins each refusal's reason for the log line. The
 * first decoder that opens decodes the whole entry.
 */
#include "sound/DecodeWave.h"

#include <string>

#include "platform/Log.h"
#include "sound/CWaveDecode.h"
#include "sound/CWaveDecodeADPCM.h"
#include "sound/CWaveDecodeOgg.h"
#include "sound/CWaveDecodePCM.h"

namespace kovra {

std::unique_ptr<CWaveDecode> MakeWaveDecoder(WaveKind kind) {
    switch (kind) {
        case WaveKind::Pcm: return std::make_unique<CWaveDecodePCM>();
        case WaveKind::Ogg: return std::make_unique<CWaveDecodeOgg>();
        case WaveKind::Adpcm: return std::make_unique<CWaveDecodeADPCM>();
    }
    // Reached only for a kind value outside the three cases.
    return nullptr;
}

bool DecodeWave(CFile& file, std::string_view name, DecodedWave& out) {
    const uint32_t start = file.Tell();
    std::string reasons;
    for (WaveKind kind : {WaveKind::Pcm, WaveKind::Ogg, WaveKind::Adpcm}) {
        // A failed seek stops the search and falls through to the log line naming no decoder.
        if (!file.Seek(SeekOrigin::Begin, static_cast<int32_t>(start))) break;
        std::unique_ptr<CWaveDecode> decoder = MakeWaveDecoder(kind);
        if (!decoder->Open(file)) {
            reasons += (reasons.empty() ? "" : "; ") + decoder->Why();
            continue;
        }
        // An oversized sound fails outright; the later decoders are not tried.
        if (decoder->OutputSize() > kMaxDecodedWave) {
            log::Error("sound %s: decodes to %u bytes, more than a sound held in memory may",
                       log::Printable(name).c_str(), decoder->OutputSize());
            return false;
        }
        out.format = decoder->Format();
        out.samples.resize(decoder->OutputSize());
        const uint32_t written = decoder->Decode(out.samples.data(), decoder->OutputSize());
        // Trimmed to whole frames of what was decoded: 1,003 bytes with blockAlign 4 keep 1,000,
        // and a short decode leaves fewer than OutputSize.
        out.samples.resize(written / out.format.blockAlign * out.format.blockAlign);
        return true;
    }
    log::Error("sound %s: no decoder takes it (%s)", log::Printable(name).c_str(), reasons.c_str());
    return false;
}

}  // namespace kovra
