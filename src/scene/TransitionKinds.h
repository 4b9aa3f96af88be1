#pragma once
// The numbers the transitions share: duration codes, the kinds of the fades from and to a
// plain colour, the scroll directions, and the unit conversions of their parameters.

#include <cstdint>
#include <optional>

#include "gfx/Rect.h"

namespace kovra {

/// Duration codes: the low 16 bits are hundredths of a second, bit 16 eases in, else bit 17
/// eases out, else the progress runs evenly.
namespace duration_code {
constexpr uint32_t kEaseIn = 0x10000;
constexpr uint32_t kEaseOut = 0x20000;
/// Frames of a code: hundredths × 3 ÷ 5 (60 frames a second), truncated; 0 is at once.
constexpr int32_t Frames(uint32_t code) {
    return static_cast<int32_t>((code & 0xFFFF) * 3 / 5);
}
}  // namespace duration_code

/// Rule codes: the low 16 bits are the rule number n, whose picture is the archive entry
/// "FadeFilter%02d.fil" of n + 1 (raw screen-sized bytes, row by row, bright pixels changing
/// first); the bits below turn it.
namespace rule_code {
constexpr uint32_t kMirror = 0x10000;  // left to right
constexpr uint32_t kFlip = 0x20000;    // top to bottom
constexpr uint32_t kInvert = 0x40000;  // dark pixels change first
}  // namespace rule_code

/// The kinds of the fades that go from or to a plain colour (CFade, CMosaicFade, CScrollFade;
/// CRuleFade and CWaveFade have the first four).
namespace fade_kind {
constexpr int32_t kFromBlack = 0;
constexpr int32_t kFromWhite = 1;
constexpr int32_t kToBlack = 2;
constexpr int32_t kToWhite = 3;
constexpr int32_t kFromWhiteOverlay = 4;  // the scene drawn plainly under a fading white
constexpr int32_t kToWhiteOverlay = 5;

/// Kinds 0, 1 and 4 end on the scene; the geometry of kind 4 is that of kinds 0 and 1, the
/// geometry of kind 5 that of kinds 2 and 3.
constexpr bool EndsOnScene(int32_t kind) {
    return kind == kFromBlack || kind == kFromWhite || kind == kFromWhiteOverlay;
}
/// The blank colour (0xRRGGBB) a fade of `kind` leaves; none for fade-ins and unknown kinds.
std::optional<uint32_t> BlankOf(int32_t kind);

/// How a fade of `kind` draws its picture at progress p: a transfer mode with its param, and
/// for the overlay kinds the amount of white added over the whole target afterwards.
struct Look {
    bool valid = false;  // false for unknown kinds: nothing is drawn
    uint32_t mode = 0;
    int32_t param = 0;
    std::optional<int32_t> white;
};
Look LookOf(int32_t kind, int32_t p);
}  // namespace fade_kind

/// The scroll directions: 0 none, then 1 right, 2 right and down, 3 down, 4 left and down,
/// 5 left, 6 left and up, 7 up, 8 right and up; a step in screen widths and heights. Other
/// numbers do not move.
struct ScrollStep {
    int32_t dx = 0;
    int32_t dy = 0;
    bool Moves() const { return dx != 0 || dy != 0; }
};
ScrollStep ScrollStepOf(int32_t direction);

/// Angles from degrees to table units (65,536 a turn) and zooms from percent to 1/256,
/// truncating toward zero.
int32_t AngleFromDegrees(int32_t degrees);
int32_t ZoomFromPercent(int32_t percent);

/// Where a width × height picture lands zoomed by (zx, zy) / 256 about (cx, cy): left =
/// cx − cx × zx / 256, top = cy − cy × zy / 256, right = cx + (width − cx) × zx / 256, bottom
/// likewise, all moved by (x, y).
Rect ZoomedRect(int width, int height, int32_t cx, int32_t cy, int32_t zx, int32_t zy, int x,
                int y);

}  // namespace kovra
