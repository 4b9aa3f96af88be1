/*
 * Holds the fixed blur step rows and hands out the row for a blur type as a span over static
 * storage, which stays valid for callers.
 */
#include "scene/DirectionTable.h"

namespace kovra {

namespace {
constexpr BlurStep kDiagonal[] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
// The only row that includes the centre step {0, 0}; it has nine steps in all.
constexpr BlurStep kAround[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
constexpr BlurStep kOrthogonal[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
constexpr BlurStep kHorizontal[] = {{-1, 0}, {1, 0}};
constexpr BlurStep kVertical[] = {{0, -1}, {0, 1}};
}  // namespace

std::span<const BlurStep> DirectionTable(int32_t blurType) {
    switch (blurType) {
        case 0: return kDiagonal;
        case 1: return kAround;
        case 2: return kOrthogonal;
        case 3: return kHorizontal;
        case 4: return kVertical;
        default: return {};
    }
}

}  // namespace kovra
