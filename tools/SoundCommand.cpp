#include "SoundCommand.h"

#include <cstdio>
#include <memory>

#include "ArchiveCommands.h"
#include "ToolCommand.h"
#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "sound/CWaveDecode.h"
#include "sound/DecodeWave.h"
#include "sound/WavFile.h"

namespace kovra::tool {

namespace {

const char* KindName(WaveKind kind) {
    switch (kind) {
        case WaveKind::Pcm: return "PCM";
        case WaveKind::Ogg: return "Ogg Vorbis";
        case WaveKind::Adpcm: return "Microsoft ADPCM";
    }
    return "";
}

// The first decoder that takes the file, in the engine's order, and what it makes of it; or
// each decoder's reason for refusing it.
int PrintInfo(const std::string& path) {
    std::string reasons;
    for (WaveKind kind : {WaveKind::Pcm, WaveKind::Ogg, WaveKind::Adpcm}) {
        CFile file;
        if (!file.OpenDiskFile(path, false)) {
            std::fprintf(stderr, "kovra-tool: sound: cannot open %s\n", path.c_str());
            return kExitFailure;
        }
        std::unique_ptr<CWaveDecode> decoder = MakeWaveDecoder(kind);
        if (!decoder->Open(file)) {
            reasons += std::string("  ") + KindName(kind) + ": " + decoder->Why() + "\n";
            continue;
        }
        const WaveFormat& format = decoder->Format();
        const uint32_t frames = decoder->OutputSize() / format.blockAlign;
        std::printf("%s: %s, %u channel%s, %u Hz, %u bits, %u frames (%.3f s)%s\n", path.c_str(), KindName(kind),
                    format.channels, format.channels == 1 ? "" : "s", format.samplesPerSec, format.bitsPerSample,
                    frames, double(frames) / format.samplesPerSec,
                    decoder->OutputSize() > kMaxDecodedWave ? "; too long to be held in memory (music only)" : "");
        return kExitOk;
    }
    std::printf("%s: no decoder takes it\n%s", path.c_str(), reasons.c_str());
    return kExitFailure;
}

int Decode(const std::string& path, const std::string& out) {
    CFile file;
    if (!file.OpenDiskFile(path, false)) {
        std::fprintf(stderr, "kovra-tool: sound: cannot open %s\n", path.c_str());
        return kExitFailure;
    }
    DecodedWave wave;
    if (!DecodeWave(file, path, wave)) return kExitFailure;
    if (!CAtomicFile::WriteWholeDiskFile(out, EncodeWav(wave.format, wave.samples))) {
        std::fprintf(stderr, "kovra-tool: sound: cannot write %s\n", out.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

int RunSound(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("sound");
    std::string info, decode, out;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool ok = true;
        if (a == "--info") {
            ok = NextValue(arguments, i, info);
        } else if (a == "--decode") {
            ok = NextValue(arguments, i, decode);
        } else if (a == "-o") {
            ok = NextValue(arguments, i, out);
        } else {
            return UsageError(self, "unknown argument " + a);
        }
        if (!ok) return UsageError(self, a + " needs a value");
    }
    if (!info.empty() && decode.empty() && out.empty()) return PrintInfo(info);
    if (!decode.empty() && !out.empty() && info.empty()) return Decode(decode, out);
    return UsageError(self, "give --info FILE, or --decode FILE -o OUT.wav");
}

}  // namespace kovra::tool
