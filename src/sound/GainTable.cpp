#include "sound/GainTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kovra {

namespace {

using Table = std::array<uint32_t, -kSilentMillibels + 1>;

// Built before main, so the mixing thread only ever reads it.
const Table kTable = [] {
    Table table{};
    for (size_t i = 1; i < table.size(); ++i) {
        double millibels = -static_cast<double>(i);
        table[i] = static_cast<uint32_t>(std::lround(65536.0 * std::pow(10.0, millibels / 2000.0)));
    }
    table[0] = 65536;
    table[table.size() - 1] = 0;
    return table;
}();

}  // namespace

uint32_t GainTable::Gain(int32_t attenuation) {
    int32_t clamped = std::clamp(attenuation, kSilentMillibels, 0);
    return kTable[static_cast<size_t>(-clamped)];
}

}  // namespace kovra
