/*
 * Runs the synth subcommand. It reads a score file whole, renders it with RenderScore and turns
 * the samples into file bytes with Encode before writing them to the output path. SynthesizeFile
 * reports each failure on stderr and returns false, so RunSynth only maps that to kExitFailure.
 * The loop start frame comes back through an out-parameter and is printed only when the score
 * marked one.
 */
#include "SynthCommand.h"

#include <cstdio>

#include "ArchiveCommands.h"
#include "SynthScore.h"
#include "ToolCommand.h"
#include "fs/CAtomicFile.h"
#include "PictureFiles.h"
#include "sound/AdpcmEncoder.h"
#include "sound/OggEncoder.h"
#include "sound/WavFile.h"

namespace kovra::tool {

namespace {

// True when `end` is a suffix of `text`. The size test comes first so that size() - end.size()
// cannot wrap around: a name shorter than ".ogg" simply gives false.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Any format other than adpcm or ogg falls through to 16-bit PCM, whose bytes are built here in
// little-endian order: a sample of -2 (0xFFFE) becomes the byte 0xFE, then 0xFF.
std::vector<uint8_t> Encode(const SynthSound& sound, const std::string& format) {
    const auto channels = static_cast<uint16_t>(sound.channels);
    const auto rate = static_cast<uint32_t>(sound.rate);
    if (format == "adpcm") return EncodeAdpcmWav(sound.samples, channels, rate);
    if (format == "ogg") return EncodeOgg(sound.samples, sound.channels, sound.rate, 0.4f);
    std::vector<uint8_t> bytes;
    for (int16_t v : sound.samples) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    }
    return EncodeWav(WaveFormat::Pcm16(channels, rate), bytes);
}

}  // namespace

bool SynthesizeFile(const std::string& score, const std::string& format, const std::string& out,
                    int64_t& loopStart) {
    std::vector<uint8_t> text;
    if (!ReadWholeFile(score, text)) {
        std::fprintf(stderr, "kovra-tool: synth: cannot read %s\n", score.c_str());
        return false;
    }
    SynthSound sound;
    std::vector<std::string> errors;
    if (!RenderScore(score, std::string(text.begin(), text.end()), sound, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return false;
    }
    if (!CAtomicFile::WriteWholeDiskFile(out, Encode(sound, format))) {
        std::fprintf(stderr, "kovra-tool: synth: cannot write %s\n", out.c_str());
        return false;
    }
    loopStart = sound.loopStart;
    return true;
}

int RunSynth(const std::vector<std::string>& arguments) {
    const ToolCommand& self = CommandNamed("synth");
    std::string out, source, format;
    // Only -o and --format take values. The first other argument is the score, whatever it looks
    // like, and a second one is a usage error.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-o" || a == "--format") {
            if (!NextValue(arguments, i, a == "-o" ? out : format)) return UsageError(self, a + " needs a value");
        } else if (source.empty()) {
            source = a;
        } else {
            return UsageError(self, "takes one score");
        }
    }
    if (out.empty() || source.empty()) return UsageError(self, "needs -o OUT and a score");
    // Without --format, the output name decides: "out.ogg" gives ogg, and "out.wav" or any other
    // name gives pcm. Adpcm is used only when asked for.
    if (format.empty()) format = EndsWith(out, ".ogg") ? "ogg" : "pcm";
    if (format != "pcm" && format != "adpcm" && format != "ogg") return UsageError(self, "formats are pcm, adpcm and ogg");

    // Stays -1 unless rendering succeeds with a loop mark, so the line below prints only then.
    int64_t loopStart = -1;
    if (!SynthesizeFile(source, format, out, loopStart)) return kExitFailure;
    if (loopStart >= 0) std::printf("%s: loop start at frame %lld\n", out.c_str(), static_cast<long long>(loopStart));
    return kExitOk;
}

}  // namespace kovra::tool
