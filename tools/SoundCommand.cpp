/*
 * Implements the sound subcommand, which takes exactly one of three modes. It can report which
 * decoder accepts a file, decode any sound the engine plays into a WAV, or re-encode it as a
 * Microsoft ADPCM WAV. RunSound parses the arguments and dispatches. The decode and ADPCM modes
 * share Load, which reads the file through DecodeWave, and Save, which writes through CAtomicFile.
 * Each of those prints its own message to stderr on failure, and the command then exits with
 * kExitFailure.
 */
#include "SoundCommand.h"

#include <cstdio>
#include <memory>

#include "ArchiveCommands.h"
#include "ToolCommand.h"
#include "fs/CAtomicFile.h"
#include "fs/CFile.h"
#include "sound/AdpcmEncoder.h"
#include "sound/CWaveDecode.h"
#include "sound/DecodeWave.h"
#include "sound/WavFile.h"

namespace kovra::tool {

namespace {

// Returns an empty string for any value outside the three kinds.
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
    // Each decoder gets a freshly opened file, so no decoder starts on a file another decoder has
    // already read from.
    for (WaveKind kind : {WaveKind::Pcm, WaveKind::Ogg, WaveKind::Adpcm}) {
        CFile file;
        if (!file.OpenDiskFile(path, false)) {
            std::fprintf(stderr, "kovra-tool: sound: cannot open %s\n", path.c_str());
            return kExitFailure;
        }
        std::unique_ptr<CWaveDecode> decoder = MakeWaveDecoder(kind);
        if (!decoder->Open(file)) {
            // The refusal reasons are printed only if no decoder accepts the file.
            reasons += std::string("  ") + KindName(kind) + ": " + decoder->Why() + "\n";
            continue;
        }
        const WaveFormat& format = decoder->Format();
        // Frames are output bytes divided by the block size: 176400 bytes of 16-bit stereo
        // (blockAlign 4) give 44100 frames, which is 1.000 s at 44100 Hz.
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

bool Load(const std::string& path, DecodedWave& wave) {
    CFile file;
    if (!file.OpenDiskFile(path, false)) {
        std::fprintf(stderr, "kovra-tool: sound: cannot open %s\n", path.c_str());
        return false;
    }
    return DecodeWave(file, path, wave);
}

bool Save(const std::string& out, const std::vector<uint8_t>& bytes) {
    if (CAtomicFile::WriteWholeDiskFile(out, bytes)) return true;
    std::fprintf(stderr, "kovra-tool: sound: cannot write %s\n", out.c_str());
    return false;
}

int Decode(const std::string& path, const std::string& out) {
    DecodedWave wave;
    // Because of the &&, Save runs only after Load has succeeded.
    return Load(path, wave) && Save(out, EncodeWav(wave.format, wave.samples)) ? kExitOk : kExitFailure;
}

// Any sound the engine plays, as 16-bit samples (8-bit ones centred and scaled), to ADPCM.
int EncodeAdpcm(const std::string& path, const std::string& out) {
    DecodedWave wave;
    if (!Load(path, wave)) return kExitFailure;
    std::vector<int16_t> samples;
    if (wave.format.bitsPerSample == 8) {
        // Unsigned 8-bit samples are centred on 128 and scaled by 256: 0 becomes -32768, 128
        // becomes 0 and 255 becomes 32512.
        for (uint8_t u : wave.samples) samples.push_back(static_cast<int16_t>((u - 128) * 256));
    } else {
        // Any width other than 8 bits is read as 16-bit little-endian pairs, and an odd trailing
        // byte is dropped.
        for (size_t i = 0; i + 1 < wave.samples.size(); i += 2) {
            samples.push_back(static_cast<int16_t>(wave.samples[i] | wave.samples[i + 1] << 8));
        }
    }
    // The channel count and sample rate are carried over unchanged from the decoded format.
    return Save(out, EncodeAdpcmWav(samples, wave.format.channels, wave.format.samplesPerSec)) ? kExitOk : kExitFailure;
}

}  // namespace

int RunSound(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("sound");
    std::string info, decode, adpcm, out;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        bool ok = true;
        if (a == "--info") {
            // A false from NextValue is reported after the branch as the option needing a value.
            ok = NextValue(arguments, i, info);
        } else if (a == "--decode") {
            ok = NextValue(arguments, i, decode);
        } else if (a == "--adpcm") {
            ok = NextValue(arguments, i, adpcm);
        } else if (a == "-o") {
            ok = NextValue(arguments, i, out);
        } else {
            // The first unknown argument ends parsing at once with a usage error.
            return UsageError(self, "unknown argument " + a);
        }
        if (!ok) return UsageError(self, a + " needs a value");
    }
    // Each non-empty mode counts as 1, so given is the number of modes chosen.
    const int given = !info.empty() + !decode.empty() + !adpcm.empty();
    // --info must come without -o, while --decode and --adpcm each need -o; no mode, two modes, or
    // a wrong use of -o falls through to the usage error.
    if (given == 1 && !info.empty() && out.empty()) return PrintInfo(info);
    if (given == 1 && !decode.empty() && !out.empty()) return Decode(decode, out);
    if (given == 1 && !adpcm.empty() && !out.empty()) return EncodeAdpcm(adpcm, out);
    return UsageError(self, "give --info FILE, --decode FILE -o OUT.wav or --adpcm FILE -o OUT.wav");
}

}  // namespace kovra::tool
