#pragma once
// The pixel formulas every drawing operation and transition is built from. Pixels are
// 0xAARRGGBB words; amounts run 0..256. Each formula works on red and blue packed in one word
// and green in another, so that one multiplication serves two channels. The results are the
// engine's reference pixels: vector kernels must reproduce them bit for bit.

#include <cstdint>

namespace kovra::pixel {

constexpr uint32_t kRedBlue = 0xFF00FF;
constexpr uint32_t kGreen = 0xFF00;
constexpr uint32_t kColour = 0xFFFFFF;

constexpr uint32_t Alpha(uint32_t p) { return p >> 24; }
constexpr uint32_t Red(uint32_t p) { return (p >> 16) & 0xFF; }
constexpr uint32_t Green(uint32_t p) { return (p >> 8) & 0xFF; }
constexpr uint32_t Blue(uint32_t p) { return p & 0xFF; }
constexpr uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

/// Each colour channel times k ÷ 256 (truncated); the alpha byte becomes 0.
constexpr uint32_t Scale(uint32_t p, uint32_t k) {
    return ((((p & kRedBlue) * k) >> 8) & kRedBlue) | ((((p & kGreen) * k) >> 8) & kGreen);
}

/// From s (w = 0) to d (w = 256); the alpha byte becomes 0. The differences wrap around
/// modulo 2^32 on purpose: the borrow between the packed channels cancels out after masking.
constexpr uint32_t Lerp(uint32_t s, uint32_t d, uint32_t w) {
    uint32_t rb = (((((d & kRedBlue) - (s & kRedBlue)) * w) >> 8) + (s & kRedBlue)) & kRedBlue;
    uint32_t g = (((((d & kGreen) - (s & kGreen)) * w) >> 8) + (s & kGreen)) & kGreen;
    return rb | g;
}

/// Per-channel average of the colours, each halved before adding; alpha byte 0.
constexpr uint32_t Half(uint32_t x, uint32_t y) { return ((x & 0xFEFEFE) + (y & 0xFEFEFE)) >> 1; }

/// The same average over all four bytes, alpha included, with no carry from one byte into the
/// next (the alpha byte's low bit must not spill into red).
constexpr uint32_t HalfBytes(uint32_t x, uint32_t y) {
    return ((x >> 1) & 0x7F7F7F7F) + ((y >> 1) & 0x7F7F7F7F);
}

/// Colour channels min(255, d + e); alpha byte (dA + eA) mod 256.
constexpr uint32_t SatAdd(uint32_t d, uint32_t e) {
    uint32_t carries = ((((d ^ e) & 0xFEFEFE) + ((d & e) << 1)) >> 8) & 0x10101;
    uint32_t m = (carries + 0x7F7F7F) ^ 0x7F7F7F;
    return m | (d + e - m);
}

/// Colour channels max(0, d − e); alpha byte (dA − eA) mod 256.
constexpr uint32_t SatSub(uint32_t d, uint32_t e) {
    uint32_t borrows = ((((~d ^ e) & 0xFEFEFE) + ((~d & e) << 1)) >> 8) & 0x10101;
    uint32_t m = (borrows + 0x7F7F7F) ^ 0x7F7F7F;
    return (d | m) - (m | e);
}

/// (R + G + B) ÷ 3, truncated.
constexpr uint32_t Grey(uint32_t p) { return (Red(p) + Green(p) + Blue(p)) / 3; }
/// The grey level in all three colour channels, alpha 0.
constexpr uint32_t GreyPixel(uint32_t p) { return Grey(p) * 0x010101; }

/// Each colour channel moved towards white by k/256 of its distance; alpha kept.
constexpr uint32_t Brighten(uint32_t p, uint32_t k) {
    uint32_t inverse = ~p;
    return p + ((((inverse & kRedBlue) * k) >> 8) & kRedBlue) +
           ((((inverse & kGreen) * k) >> 8) & kGreen);
}

/// Each colour channel times the same channel of t, ÷ 256; alpha 0.
constexpr uint32_t Tint(uint32_t p, uint32_t t) {
    return Pack(0, (Red(p) * Red(t)) >> 8, (Green(p) * Green(t)) >> 8, (Blue(p) * Blue(t)) >> 8);
}

/// Each colour channel moved towards white by (t_c + 1)/256 of its distance; alpha kept.
constexpr uint32_t Screen(uint32_t p, uint32_t t) {
    return p + Pack(0, ((255 - Red(p)) * (Red(t) + 1)) >> 8,
                    ((255 - Green(p)) * (Green(t) + 1)) >> 8,
                    ((255 - Blue(p)) * (Blue(t) + 1)) >> 8);
}

/// The grey level tinted by t; alpha 0.
constexpr uint32_t GreyTint(uint32_t p, uint32_t t) {
    uint32_t g = Grey(p);
    return Pack(0, g * Red(t) / 256, (g * Green(t)) >> 8, (g * Blue(t)) >> 8);
}

// The rule transfers: the source alpha A is a threshold that the progress (1..255) passes, so
// each pixel changes over its own stretch of the transition, t = A + 2 × progress − 256.

constexpr int RuleThreshold(uint32_t s, uint32_t progress) {
    return static_cast<int>(Alpha(s) + 2 * progress) - 256;
}

/// The destination darkened by the source's coverage k = amount × A ÷ 256 (amount 1..256); no
/// coverage leaves it as it is, alpha included.
constexpr uint32_t Shadow(uint32_t s, uint32_t d, uint32_t amount) {
    const uint32_t k = (amount * Alpha(s)) >> 8;
    return k >= 1 ? Scale(d, 255 - k) : d;
}

/// Black before the threshold, the source after it, scaled by t in between.
constexpr uint32_t RuleScale(uint32_t s, uint32_t progress) {
    const int t = RuleThreshold(s, progress);
    if (t <= 0) return 0;
    return t < 256 ? Scale(s, static_cast<uint32_t>(t)) : s;
}

/// The source before the threshold, white after it, brightened by t in between.
constexpr uint32_t RuleBrighten(uint32_t s, uint32_t progress) {
    const int t = RuleThreshold(s, progress);
    if (t <= 0) return s;
    return t < 256 ? Brighten(s, static_cast<uint32_t>(t)) : 0x00FFFFFF;
}

/// The destination before the threshold, the source after it, mixed in between.
constexpr uint32_t RuleBlend(uint32_t s, uint32_t d, uint32_t progress) {
    const int t = 256 - RuleThreshold(s, progress);
    if (t <= 0) return s;
    return t < 256 ? Lerp(s, d, static_cast<uint32_t>(t)) : d;
}

}  // namespace kovra::pixel
