#include "scene/CWaveFade.h"

#include <algorithm>

#include "gfx/AngleTables.h"
#include "gfx/PixelFormulas.h"
#include "platform/Log.h"
#include "scene/CObjectManager.h"
#include "scene/PolarTables.h"

namespace kovra {

namespace {

constexpr int32_t kMostExponent = 9;

}  // namespace

CWaveFade::CWaveFade(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                     int32_t kind, int32_t amplitudeExponent, int32_t frequencyExponent,
                     bool skippable)
    : CTransition(manager, services, duration, skippable),
      kind_(kind),
      amplitudeExponent_(std::clamp(amplitudeExponent, 0, kMostExponent)),
      frequencyExponent_(std::clamp(frequencyExponent, 0, kMostExponent)),
      ripples_(services.polar.Width() == manager.ScreenWidth() &&
               services.polar.Height() == manager.ScreenHeight()) {
    if (!ripples_) {
        log::Error("ripple transition: the polar tables are %d x %d, the screen %d x %d",
                   services.polar.Width(), services.polar.Height(), manager.ScreenWidth(),
                   manager.ScreenHeight());
    } else {
        rings_.resize(static_cast<size_t>(services.polar.MostDistance()) + 1);
    }
    snapshot_ = TakeSnapshot(BlankClearing::Always);
    if (kind >= fade_kind::kFromBlack && kind <= fade_kind::kToWhite) {
        LeaveBlank(fade_kind::BlankOf(kind));
    }
}

void CWaveFade::DrawProgress(CSurface& target, int x, int y) {
    if (kind_ < fade_kind::kFromBlack || kind_ > fade_kind::kToWhite || !snapshot_) return;
    const PixelView& to = target.View();
    const PixelView& from = snapshot_->View();
    if (to.IsEmpty() || from.IsEmpty()) return;

    // f is how much of the scene shows in the black kinds (scaled by it), how much white
    // covers it in the white kinds (brightened by it).
    const bool rising = kind_ == fade_kind::kFromBlack || kind_ == fade_kind::kToWhite;
    const int32_t f = rising ? Progress(0, 256) : Progress(256, 0);
    const bool white = kind_ == fade_kind::kFromWhite || kind_ == fade_kind::kToWhite;
    // The rings die away as the scene comes in and build up as it goes.
    const int32_t strength = white ? f : 256 - f;
    const PolarTables& polar = Services().polar;
    if (ripples_) {
        const int frequencyShift = frequencyExponent_ + 5;
        const int32_t* sine = SineTable();
        for (size_t d = 0; d < rings_.size(); ++d) {
            const uint32_t phase =
                (static_cast<uint32_t>(static_cast<int32_t>(d) - f) << frequencyShift) & 0xFFFF;
            rings_[d] = (strength * sine[phase]) >> 8;
        }
    }
    const int amplitudeShift = 25 - amplitudeExponent_;

    // Only the screen pixels that land inside the target's clipping rectangle are walked.
    const int w = from.width, h = from.height;
    const int firstCol = static_cast<int>(std::clamp<int64_t>(int64_t{to.clip.left} - x, 0, w));
    const int lastCol = static_cast<int>(std::clamp<int64_t>(int64_t{to.clip.right} - x, 0, w));
    const int firstRow = static_cast<int>(std::clamp<int64_t>(int64_t{to.clip.top} - y, 0, h));
    const int lastRow = static_cast<int>(std::clamp<int64_t>(int64_t{to.clip.bottom} - y, 0, h));
    // Locals, because the pixel stores could otherwise alias these and force reloads.
    const int32_t* const rings = rings_.data();
    const uint32_t* const pixels = from.pixels;
    const ptrdiff_t pitch = from.pitch;
    const auto width = static_cast<unsigned>(w), height = static_cast<unsigned>(h);
    const auto tone = static_cast<uint32_t>(f);
    const int n = lastCol - firstCol;
    for (int row = firstRow; row < lastRow; ++row) {
        // The row's first pixel within the clipping rectangle, where column firstCol lands.
        uint32_t* out = to.Row(row + y) + (x + firstCol);
        if (ripples_) {
            const int32_t* distances = polar.DistanceRow(row);
            const PolarTables::Direction* directions = polar.DirectionRow(row);
            for (int col = firstCol; col < lastCol; ++col) {
                const int32_t amplitude = rings[distances[col]];
                const int sourceCol = col + ((directions[col].cosine * amplitude) >> amplitudeShift);
                const int sourceRow = row - ((directions[col].sine * amplitude) >> amplitudeShift);
                // One unsigned comparison per axis also turns away negative positions.
                const bool inside = static_cast<unsigned>(sourceCol) < width &&
                                    static_cast<unsigned>(sourceRow) < height;
                out[col - firstCol] = inside ? pixels[sourceRow * pitch + sourceCol] : kBlack;
            }
        } else {
            std::copy_n(from.Row(row) + firstCol, n, out);
        }
        // Toned in a second pass over the row, which the compiler can vectorise.
        if (white) {
            for (int i = 0; i < n; ++i) out[i] = pixel::Brighten(out[i], tone);
        } else {
            for (int i = 0; i < n; ++i) out[i] = pixel::Scale(out[i], tone);
        }
    }
}

}  // namespace kovra
