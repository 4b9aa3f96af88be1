#pragma once
// The sprite animation file: patterns made of rectangles cut from pictures, the picture
// names, and motions listing a pattern and a wait per frame. Little-endian; counts are
// unsigned 32-bit; texts end with a zero byte.
//
//   header text, beginning with "SPM" (the rest is kept but means nothing)
//   pattern count, then per pattern:
//     part count; width, height; hit rectangle (left, top, right, bottom);
//     flip bits, value A, value B; extra mask, then 28 bytes for each set bit, lowest first;
//     per part: picture; destination rectangle; value C; value D; source rectangle; mode;
//     opacity; value E
//   picture count, then the picture names
//   track count (pattern numbers per frame)
//   motion count, then per motion: name; frame count; value F; value G;
//     per frame: wait (the frame lasts wait + 1 engine frames), then track-count pattern numbers
//
// The values A to G and the extra records are kept so a file survives a round trip; the
// engine reads none of them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gfx/Rect.h"

namespace kovra {

struct AnimePart {
    uint32_t picture = 0;  // index into the picture names
    Rect destRect;         // relative to the drawing origin
    uint32_t valueC = 0;
    uint32_t valueD = 0;
    Rect sourceRect;        // in the picture
    uint32_t mode = 0;      // drawing mode with the part's own mirror and flip bits
    int32_t opacity = 256;  // 0..256, applied when the caller uses the part's own mode
    uint32_t valueE = 0;
    bool operator==(const AnimePart&) const = default;
};

using AnimeExtraRecord = std::array<uint8_t, 28>;

struct AnimePattern {
    int32_t width = 0;
    int32_t height = 0;
    Rect hitRect;
    uint32_t flipBits = 0;  // 0x10000000 mirror, 0x20000000 flip
    uint32_t valueA = 0;
    uint32_t valueB = 0;
    uint32_t extraMask = 0;
    std::vector<AnimeExtraRecord> extraRecords;  // one per set bit of the mask, lowest first
    std::vector<AnimePart> parts;
    bool operator==(const AnimePattern&) const = default;
};

struct AnimeFrame {
    int32_t wait = 0;
    std::vector<int32_t> patterns;  // track-count pattern numbers; playback uses the first
    bool operator==(const AnimeFrame&) const = default;
};

struct AnimeMotion {
    std::string name;
    uint32_t valueF = 0;
    uint32_t valueG = 0;
    std::vector<AnimeFrame> frames;
    bool operator==(const AnimeMotion&) const = default;
};

struct AnimeData {
    std::string header = "SPM";
    std::vector<AnimePattern> patterns;
    std::vector<std::string> pictureNames;
    uint32_t trackCount = 1;
    std::vector<AnimeMotion> motions;
    bool operator==(const AnimeData&) const = default;
};

/// Reads a whole animation file. False (with a log line naming `fileName`) for a header not
/// beginning with "SPM", a count or text running past the data, a negative wait or a motion
/// too long to count; `data` is then left empty.
bool ParseAnime(std::span<const uint8_t> bytes, const std::string& fileName, AnimeData& data);
/// The file that ParseAnime reads back as `data`.
std::vector<uint8_t> EncodeAnime(const AnimeData& data);

}  // namespace kovra
