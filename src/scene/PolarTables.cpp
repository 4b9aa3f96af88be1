#include "scene/PolarTables.h"

#include <algorithm>
#include <cmath>

#include "gfx/AngleTables.h"

namespace kovra {

namespace {

// The angles are scaled with this approximation of pi rather than the exact one, so that
// every game's ripples fall on the same pixels.
constexpr double kPi = 3.141592;

}  // namespace

PolarTables::PolarTables(int width, int height) {
    if (width < 1 || height < 1) return;
    width_ = width;
    height_ = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    distances_.resize(count);
    angles_.resize(count);
    directions_.resize(count);
    const int32_t* sine = SineTable();
    const int32_t* cosine = CosineTable();
    size_t i = 0;
    for (int row = 0; row < height; ++row) {
        const int64_t dy = height / 2 - row;
        for (int col = 0; col < width; ++col, ++i) {
            const int64_t dx = width / 2 - col;
            // dx² + dy² is exact in a double, and so is the square root of a perfect square:
            // truncating gives the integer part.
            distances_[i] = static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
            const double turn = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) *
                                65536.0 / (2.0 * kPi);
            angles_[i] = static_cast<uint16_t>(static_cast<int64_t>(65536.0 + turn) % 65536);
            directions_[i] = {static_cast<int16_t>(cosine[angles_[i]] >> 8),
                              static_cast<int16_t>(sine[angles_[i]] >> 8)};
            mostDistance_ = std::max(mostDistance_, distances_[i]);
        }
    }
}

}  // namespace kovra
