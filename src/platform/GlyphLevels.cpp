#include "platform/GlyphLevels.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kovra::platform {
namespace {

inline uint8_t Level(unsigned coverage) {
    return static_cast<uint8_t>((std::min(coverage, 255u) * 64 + 127) / 255);
}

#if defined(__SSE2__)
// Sixteen coverages to levels. In 16 bits, t = v × 64 + 127 stays below 16,448, where
// t ÷ 255 equals (t + (t >> 8) + 1) >> 8 exactly.
inline __m128i Levels(__m128i coverage) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    auto divide = [&](__m128i v) {
        __m128i t = _mm_add_epi16(_mm_slli_epi16(v, 6), half);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), one), 8);
    };
    return _mm_packus_epi16(divide(_mm_unpacklo_epi8(coverage, zero)),
                            divide(_mm_unpackhi_epi8(coverage, zero)));
}

// Whole blocks of 16, or of 8 for shorter rows.
struct Wide {
    static constexpr int kWidth = 16;
    static __m128i Load(const uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
};
struct Narrow {
    static constexpr int kWidth = 8;
    static __m128i Load(const uint8_t* p) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    }
    static void Store(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
};

// Converts pixels [first, count) block by block; the last block is moved back to end at
// `count` and writes again some pixels the one before wrote, with the same values, so no
// pixel is left to a slower loop. Needs count − first ≥ the block width.
template <typename Block, bool kWidened>
void ConvertBlocks(const uint8_t* coverage, int first, int count, uint8_t* levels) {
    for (int x = first;; x += Block::kWidth) {
        if (x + Block::kWidth > count) x = count - Block::kWidth;
        __m128i v = Block::Load(coverage + x);
        // The saturating byte sum is the clamped sum of a pixel and its left neighbour.
        if constexpr (kWidened) v = _mm_adds_epu8(v, Block::Load(coverage + x - 1));
        Block::Store(levels + x, Levels(v));
        if (x + Block::kWidth == count) return;
    }
}

template <bool kWidened>
bool ConvertFast(const uint8_t* coverage, int first, int count, uint8_t* levels) {
    if (count - first >= Wide::kWidth) {
        ConvertBlocks<Wide, kWidened>(coverage, first, count, levels);
    } else if (count - first >= Narrow::kWidth) {
        ConvertBlocks<Narrow, kWidened>(coverage, first, count, levels);
    } else {
        return false;
    }
    return true;
}
#else
template <bool kWidened>
bool ConvertFast(const uint8_t*, int, int, uint8_t*) {
    return false;
}
#endif

}  // namespace

void CoverageToLevels(const uint8_t* coverage, int count, uint8_t* levels) {
    if (ConvertFast<false>(coverage, 0, count, levels)) return;
    for (int x = 0; x < count; ++x) levels[x] = Level(coverage[x]);
}

void WidenedCoverageToLevels(const uint8_t* coverage, int count, uint8_t* levels) {
    if (count <= 0) return;
    levels[0] = Level(coverage[0]);
    levels[count] = Level(coverage[count - 1]);
    if (ConvertFast<true>(coverage, 1, count, levels)) return;
    for (int x = 1; x < count; ++x) levels[x] = Level(unsigned{coverage[x]} + coverage[x - 1]);
}

}  // namespace kovra::platform
