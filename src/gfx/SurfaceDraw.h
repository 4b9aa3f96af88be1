#pragma once
// The drawing operations of the memory surfaces, on plain pixel views. The surface classes
// translate their arguments (halving them for the half-resolution classes) and call these.
// Every function keeps to the destination's clipping rectangle and reads only pixels inside
// the source; rectangles that lie outside, are empty or inverted draw nothing.

#include <cstdint>

#include "gfx/DrawMode.h"
#include "gfx/PixelView.h"

namespace kovra::draw {

/// Clips a transfer of `source` to (x, y) against `clip`, as the engine's ClipBlit does:
/// false when nothing remains, otherwise the position and source rectangle are trimmed.
bool ClipBlit(int& x, int& y, Rect& source, const Rect& clip);

void Blt(const PixelView& src, const PixelView& dst, int x, int y, Rect source, DrawFamily family,
         uint32_t mode, int32_t param);

/// Nearest-neighbour stretch: destination column j of the rectangle reads source column
/// left + j × sourceWidth ÷ destinationWidth (right − 1 − … when mirrored); rows likewise.
void StretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                DrawFamily family, uint32_t mode, int32_t param);

/// Maps the source rectangle onto the four corners (top-left, top-right, bottom-right,
/// bottom-left of the source), sampling the nearest source pixel.
void QuadBlt(const PixelView& src, const PixelView& dst, const Point (&corners)[4], Rect source,
             DrawFamily family, uint32_t mode, int32_t param);

struct Rotation {
    int centreX = 0;
    int centreY = 0;
    int angleZ = 0;  // 65536 per turn
    int angleY = 0;
    int angleX = 0;
};

/// The destination rectangle's corners turned about the centre and projected back onto the
/// screen; exposed so the tests can check the projection.
void RotatedCorners(const Rect& target, const Rotation& rotation, Point (&corners)[4]);

void RotateBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
               const Rotation& rotation, DrawFamily family, uint32_t mode, int32_t param);

/// Mode 0 resamples by area averaging; any other mode is an opaque StretchBlt.
void FilterStretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                      uint32_t mode, int32_t param);

/// An alpha-family stretch whose source rectangle may run past the right and bottom edges of
/// the source, continuing from the left and top edges.
void WrapStretchBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
                    uint32_t mode, int32_t param);

struct Wave {
    int phaseX = 0;
    int amplitudeX = 0;
    int speedX = 0;
    int widen = 0;
    int phaseY = 0;
    int amplitudeY = 0;
    int speedY = 0;
    int jitter = 0;
    int jitterChance = 0;
};

/// Draws the source one row at a time (one column at a time when `vertical`), each row moved
/// sideways by a cosine wave and the rows themselves displaced by a second wave.
void WaveBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
             const Wave& wave, bool vertical, DrawFamily family, uint32_t mode, int32_t param);
/// The wave family's own pseudo-random generator (for the jitter), shared by every surface.
void SeedWaveJitter(uint32_t seed);

void FillRect(const PixelView& dst, Rect area, uint32_t colour, uint32_t mode, int32_t param);
/// Outline: the top and bottom rows and the two sides between them.
void FrameRect(const PixelView& dst, Rect area, uint32_t colour, uint32_t mode, int32_t param);
/// x1..x2 inclusive on row y; nothing when x2 < x1.
void HLine(const PixelView& dst, int x1, int x2, int y, uint32_t colour, uint32_t mode,
           int32_t param);
void VLine(const PixelView& dst, int x, int y1, int y2, uint32_t colour, uint32_t mode,
           int32_t param);
/// Bresenham from (x1, y1) to (x2, y2) inclusive.
void Line(const PixelView& dst, int x1, int y1, int x2, int y2, uint32_t colour, uint32_t mode,
          int32_t param);
/// As the plain lines; in mode 256 the added colour runs from `colour` to `colour2`.
void GradientHLine(const PixelView& dst, int x1, int x2, int y, uint32_t colour, uint32_t colour2,
                   uint32_t mode, int32_t param);
void GradientVLine(const PixelView& dst, int x, int y1, int y2, uint32_t colour, uint32_t colour2,
                   uint32_t mode, int32_t param);
void GradientLine(const PixelView& dst, int x1, int y1, int x2, int y2, uint32_t colour,
                  uint32_t colour2, uint32_t mode, int32_t param);

}  // namespace kovra::draw
