#pragma once
// Drawing modes of the surface operations. A mode is one of the values below, optionally ORed
// with kMirror (read the source right to left) and kFlip (read it bottom to top). The param
// that goes with a mode is an amount 0..256, a colour 0xRRGGBB or a level.

#include <cstdint>

namespace kovra::mode {

constexpr uint32_t kCopy = 0;
constexpr uint32_t kColour = 1;        // param painted (through the source alpha)
constexpr uint32_t kGrey = 2;
constexpr uint32_t kHalfColour = 4;    // average of param and the destination
constexpr uint32_t kDissolve = 8;      // ordered dither, level param >> 4
constexpr uint32_t kScale = 16;        // darken to param/256
constexpr uint32_t kBrighten = 32;
constexpr uint32_t kHalf = 64;         // average of source and destination
constexpr uint32_t kBlend = 128;       // opacity param/256
constexpr uint32_t kAdd = 256;
constexpr uint32_t kSubtract = 512;
constexpr uint32_t kTint = 1024;
constexpr uint32_t kScreen = 2048;
constexpr uint32_t kGreyTint = 4096;
constexpr uint32_t kAddTint = 8192;
constexpr uint32_t kSubtractTint = 0x4000;
constexpr uint32_t kInvert = 0x8000;
constexpr uint32_t kBlur = 0x10000;    // opaque Blt only
constexpr uint32_t kShadow = 0x20000;  // alpha family only
constexpr uint32_t kBlendAdd = 0x100000;  // kBlend, then kAdd, both with param

constexpr uint32_t kMirror = 0x10000000;
constexpr uint32_t kFlip = 0x20000000;
constexpr uint32_t kOrientation = kMirror | kFlip;

constexpr uint32_t Base(uint32_t m) { return m & ~kOrientation; }
constexpr bool Mirrored(uint32_t m) { return (m & kMirror) != 0; }
constexpr bool Flipped(uint32_t m) { return (m & kFlip) != 0; }

}  // namespace kovra::mode

namespace kovra {

/// Which table of modes a transfer uses: the opaque one, the one where the source alpha gives
/// coverage, or the one where the source alpha is a threshold pattern (transitions).
enum class DrawFamily : uint8_t { Opaque, Alpha, Rule };

}  // namespace kovra
