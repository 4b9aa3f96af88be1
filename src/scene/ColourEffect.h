#pragma once
// The colour effect of backgrounds and standing characters: an effect word and a colour. The
// low 16 bits of the word pick a drawing mode and parameter (plain, darkened, white
// silhouette, sepia, grey, single-channel tints, a tint, multiply or screen by the colour,
// inverted); bit 0x10000 mirrors and 0x20000 flips the composed picture; on a background, bit
// 0x40000 hands its effect on to the characters shown over it.

#include <cstdint>

namespace kovra {

namespace colour_effect {
constexpr int32_t kPlain = 0;
constexpr int32_t kSepia = 3;
constexpr int32_t kGrey = 4;
constexpr int32_t kTint = 9;
constexpr int32_t kMirror = 0x10000;
constexpr int32_t kFlip = 0x20000;
/// On a background: new and changed characters take its effect.
constexpr int32_t kSpreadToCharacters = 0x40000;
}  // namespace colour_effect

/// A drawing mode of the surface operations and the parameter that goes with it.
struct DrawLook {
    uint32_t mode = 0;
    int32_t param = 256;

    bool operator==(const DrawLook&) const = default;
};

struct ColourEffect {
    int32_t effect = colour_effect::kPlain;
    int32_t red = 0, green = 0, blue = 0;  // the low byte of each counts

    /// R << 16 | G << 8 | B.
    uint32_t PackedColour() const;
    bool Mirrored() const { return (effect & colour_effect::kMirror) != 0; }
    bool Flipped() const { return (effect & colour_effect::kFlip) != 0; }
    /// The mode and parameter of the effect, with the mirror and flip bits of the mode.
    DrawLook Look() const;

    bool operator==(const ColourEffect&) const = default;
};

}  // namespace kovra
