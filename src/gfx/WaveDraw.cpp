// The wave family: a picture drawn one row (or column) at a time, each displaced by cosine
// waves, with an optional random jitter.

#include <algorithm>
#include <cstdint>

#include "gfx/AngleTables.h"
#include "gfx/SurfaceDraw.h"

namespace kovra::draw {

namespace {

// The jitter's generator: the classic linear congruential one, process-wide and private to
// this family so that the other random sources of the engine keep their sequences.
uint32_t jitterState = 1;

int NextJitter() {
    jitterState = jitterState * 214013u + 2531011u;
    return static_cast<int>((jitterState >> 16) & 0x7FFF);
}

/// amplitude × cos(phase + position × speed × 8) ÷ 65536, truncated toward zero.
long long Swing(int amplitude, int phase, long long position, int speed) {
    uint32_t angle = static_cast<uint32_t>(phase) +
                     static_cast<uint32_t>(position) * static_cast<uint32_t>(speed) * 8u;
    return static_cast<long long>(amplitude) * CosineTable()[angle & 0xFFFF] / 65536;
}

/// lines × sourceCount ÷ lineCount (lines ≥ 0, both counts 1..2^32), exact where the result
/// is below 2^40; beyond that the product no longer fits in 64 bits, and the answer is 2^40:
/// a base line that far from the source lies outside it, however far the wave swings it back.
long long Scaled(long long lines, long long sourceCount, long long lineCount) {
    constexpr long long kFar = 1LL << 40;
    // lines = q × lineCount + r, so the product divides into q × sourceCount and a remainder
    // part r × sourceCount < lineCount × sourceCount ≤ 2^64, which unsigned 64 bits hold.
    const long long q = lines / lineCount, r = lines % lineCount;
    if (q >= kFar / sourceCount) return kFar;
    const uint64_t rest = static_cast<uint64_t>(r) * static_cast<uint64_t>(sourceCount) /
                          static_cast<uint64_t>(lineCount);
    return q * sourceCount + static_cast<long long>(rest);
}

}  // namespace

void SeedWaveJitter(uint32_t seed) { jitterState = seed; }

void WaveBlt(const PixelView& src, const PixelView& dst, Rect target, Rect source,
             const Wave& wave, bool vertical, DrawFamily family, uint32_t mode, int32_t param) {
    if (src.IsEmpty() || dst.IsEmpty() || target.IsEmpty() || source.IsEmpty()) return;
    // Written for rows; for the vertical variant the two axes change places.
    const long long lineCount = vertical ? target.Width() : target.Height();
    const long long sourceCount = vertical ? source.Width() : source.Height();
    const int lineStart = vertical ? target.left : target.top;
    const int sourceStart = vertical ? source.left : source.top;
    const int sourceEnd = vertical ? source.right : source.bottom;
    const int across = vertical ? target.top : target.left;
    const long long acrossLength = vertical ? target.Height() : target.Width();
    const int amplitude = vertical ? wave.amplitudeX : wave.amplitudeY;
    const int phase = vertical ? wave.phaseX : wave.phaseY;
    const int speed = vertical ? wave.speedX : wave.speedY;
    const int crossAmplitude = vertical ? wave.amplitudeY : wave.amplitudeX;
    const int crossPhase = vertical ? wave.phaseY : wave.phaseX;
    const int crossSpeed = vertical ? wave.speedY : wave.speedX;
    const bool reversed = vertical ? mode::Mirrored(mode) : mode::Flipped(mode);
    // Each drawn line is one source line, so only the other orientation bit still applies.
    const uint32_t lineMode = mode & ~(vertical ? mode::kMirror : mode::kFlip);

    // Lines run from start − amplitude to end + amplitude − 1; only those on the destination's
    // clipping rectangle are drawn. The base source line advances one line for every
    // lineCount ÷ sourceCount destination lines, found here in closed form.
    long long first = static_cast<long long>(lineStart) - amplitude;
    long long last = static_cast<long long>(lineStart) + lineCount + amplitude - 1;
    const long long clipFirst = vertical ? dst.clip.left : dst.clip.top;
    const long long clipEnd = vertical ? dst.clip.right : dst.clip.bottom;
    const long long begin = std::max(first, clipFirst), end = std::min(last + 1, clipEnd);
    const long long baseStart = reversed ? static_cast<long long>(sourceEnd) + amplitude - 1
                                         : static_cast<long long>(sourceStart) - amplitude;
    for (long long d = begin; d < end; ++d) {
        long long moved = Scaled(d - first, sourceCount, lineCount);
        long long base = reversed ? baseStart - moved : baseStart + moved;
        long long line = base - Swing(amplitude, phase, d, speed);
        if (line < sourceStart || line >= sourceEnd) continue;
        long long from = across - Swing(crossAmplitude, crossPhase, d, crossSpeed) - wave.widen;
        if (wave.jitter > 0 && wave.jitterChance >= NextJitter() % 100) {
            from += NextJitter() % (2LL * wave.jitter) - wave.jitter;
        }
        long long to = from + acrossLength + 2LL * wave.widen;
        auto clamp = [](long long v) {
            return static_cast<int>(std::clamp<long long>(v, -0x40000000LL, 0x40000000LL));
        };
        const int l = static_cast<int>(line), p = static_cast<int>(d);
        if (vertical) {
            StretchBlt(src, dst, {p, clamp(from), p + 1, clamp(to)},
                       {l, source.top, l + 1, source.bottom}, family, lineMode, param);
        } else {
            StretchBlt(src, dst, {clamp(from), p, clamp(to), p + 1},
                       {source.left, l, source.right, l + 1}, family, lineMode, param);
        }
    }
}

}  // namespace kovra::draw
