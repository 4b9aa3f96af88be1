/*
 * Builds the 65536-entry sine and cosine tables once, inside a function-local static, so the first
 * caller fills them and every later call returns the same arrays.
 */
#include "gfx/AngleTables.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace kovra {

namespace {

struct Tables {
    std::vector<int32_t> sine;
    std::vector<int32_t> cosine;
    Tables() : sine(65536), cosine(65536) {
        for (int i = 0; i < 65536; ++i) {
            double angle = i * 2.0 * std::numbers::pi / 65536.0;
            // Example: i = 16384 is a quarter turn, giving 65536.
            sine[i] = static_cast<int32_t>(std::sin(angle) * 65536.0);
            cosine[i] = static_cast<int32_t>(std::cos(angle) * 65536.0);
        }
    }
};

const Tables& Get() {
    static const Tables tables;
    return tables;
}

}  // namespace

const int32_t* SineTable() { return Get().sine.data(); }
const int32_t* CosineTable() { return Get().cosine.data(); }

}  // namespace kovra
