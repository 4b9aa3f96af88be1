/*
 * Turns a colour effect into the drawing mode and parameter the surface operations take. It packs
 * the effect's colour for the modes that use it and adds the mirror and flip bits.
 */
#include "scene/ColourEffect.h"

#include "gfx/DrawMode.h"

namespace kovra {

uint32_t ColourEffect::PackedColour() const {
    // Masking to the low byte keeps an out-of-range channel from spilling into its neighbour: red
    // 300 counts as 44.
    return (static_cast<uint32_t>(red) & 0xFFu) << 16 | (static_cast<uint32_t>(green) & 0xFFu) << 8 |
           (static_cast<uint32_t>(blue) & 0xFFu);
}

DrawLook ColourEffect::Look() const {
    DrawLook look;
    // Only the low 16 bits pick the look, so the mirror, flip and spread bits leave it alone.
    // Unknown values stay plain: mode 0, parameter 256.
    switch (effect & 0xFFFF) {
        case 1: look = {mode::kScale, 256}; break;
        case 2: look = {mode::kBrighten, 256}; break;  // a white silhouette
        case 3: look = {mode::kGreyTint, 0xFFF0C8}; break;  // sepia
        case 4: look = {mode::kGrey, 256}; break;
        case 5: look = {mode::kGreyTint, 0xFF0000}; break;
        case 6: look = {mode::kGreyTint, 0x00FF00}; break;
        case 7: look = {mode::kGreyTint, 0x0000FF}; break;
        case 8: look = {mode::kGreyTint, static_cast<int32_t>(PackedColour())}; break;
        case 9: look = {mode::kTint, static_cast<int32_t>(PackedColour())}; break;
        case 10: look = {mode::kScreen, static_cast<int32_t>(PackedColour())}; break;
        case 11: look = {mode::kInvert, 256}; break;
        default: break;  // plain
    }
    if (Mirrored()) look.mode |= mode::kMirror;
    if (Flipped()) look.mode |= mode::kFlip;
    return look;
}

}  // namespace kovra
