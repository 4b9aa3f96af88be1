#pragma once
// Readable scores of short sounds, rendered to samples: the demo's system sounds are written
// this way, and authors can sketch theirs. A score is a list of lines, each a word and its
// values; notes follow each other in time (see docs/sound.md).

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::tool {

struct SynthSound {
    int rate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;  // interleaved
    int64_t loopStart = -1;        // the sample frame of the loop mark; −1 without one
};

/// Renders the score in `text` (`name` for messages); false with every mistake as
/// "name:line: message" in `errors`.
bool RenderScore(const std::string& name, const std::string& text, SynthSound& sound, std::vector<std::string>& errors);

}  // namespace kovra::tool
