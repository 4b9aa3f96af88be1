#pragma once
// kovra-tool synth: a readable score rendered to a sound file.

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::tool {

int RunSynth(const std::vector<std::string>& arguments);

/// Renders the score file `score` into `out` as `format` ("pcm", "adpcm" or "ogg"); the loop
/// start frame (-1 for none) goes to `loopStart`. False, with the score's errors on stderr.
bool SynthesizeFile(const std::string& score, const std::string& format, const std::string& out,
                    int64_t& loopStart);

}  // namespace kovra::tool
