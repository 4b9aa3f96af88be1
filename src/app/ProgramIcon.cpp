#include "app/ProgramIcon.h"

#include <algorithm>
#include <cmath>

namespace kovra {

namespace {

struct Stroke {
    float x1, y1, x2, y2;
};

// Distance from (x, y) to the segment of `s`.
float DistanceTo(const Stroke& s, float x, float y) {
    float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    float t = std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

// Coverage of an edge `distance` pixels inside (positive) or outside a shape.
float Coverage(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

uint32_t Channel(float value) { return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

}  // namespace

std::array<uint32_t, kProgramIconSide * kProgramIconSide> DrawProgramIcon() {
    constexpr float kSide = kProgramIconSide, kRadius = 12, kHalfStroke = 4.5f;
    const Stroke letter[] = {{22, 16, 22, 48}, {44, 16, 24, 33}, {27, 30, 45, 48}};
    std::array<uint32_t, kProgramIconSide * kProgramIconSide> pixels{};
    for (int row = 0; row < kProgramIconSide; ++row) {
        for (int column = 0; column < kProgramIconSide; ++column) {
            float x = static_cast<float>(column) + 0.5f, y = static_cast<float>(row) + 0.5f;
            // The rounded tile: distance inside its edge.
            float cx = std::clamp(x, kRadius, kSide - kRadius), cy = std::clamp(y, kRadius, kSide - kRadius);
            float tile = Coverage(kRadius - std::hypot(x - cx, y - cy) - 1);
            float ink = 0;
            for (const Stroke& stroke : letter) ink = std::max(ink, Coverage(kHalfStroke - DistanceTo(stroke, x, y)));
            // Indigo at the top to violet at the bottom, the letter white over it.
            float shade = y / kSide;
            float r = 52 + 70 * shade, g = 40 + 10 * shade, b = 150 + 40 * shade;
            r += (255 - r) * ink;
            g += (255 - g) * ink;
            b += (255 - b) * ink;
            pixels[static_cast<size_t>(row * kProgramIconSide + column)] =
                Channel(255 * tile) << 24 | Channel(r) << 16 | Channel(g) << 8 | Channel(b);
        }
    }
    return pixels;
}

}  // namespace kovra
