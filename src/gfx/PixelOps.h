#pragma once
// One small function object per drawing mode, and the tables that turn a family, a mode and a
// param into one of them. Every geometry (Blt, stretch, quad, wave, fills, lines) is a template
// over these objects, so the per-pixel formula is inlined into the row loop: there is no call
// per pixel. An object gives the new destination pixel from the source pixel s, the
// destination pixel d and the destination position (only the dissolve uses it); returning d
// leaves the pixel as it was. Objects with a vector row kernel also offer Row().

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/DitherTable.h"
#include "gfx/DrawMode.h"
#include "gfx/PixelFormulas.h"
#include "gfx/RowKernels.h"

namespace kovra::pixel {

// ---- opaque family ----

struct CopyOp {
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return s; }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        std::memmove(d, s, static_cast<size_t>(n) * 4);
    }
    void FillRow(uint32_t c, uint32_t* d, int n) const { std::fill(d, d + n, c); }
};

struct ColourOp {
    uint32_t colour;
    uint32_t operator()(uint32_t, uint32_t, int, int) const { return colour; }
};

struct GreyOp {
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return GreyPixel(s); }
};

struct HalfColourOp {
    uint32_t colour;
    uint32_t operator()(uint32_t, uint32_t d, int, int) const { return Half(colour, d); }
};

struct DissolveOp {
    int level;  // 1..14
    uint32_t operator()(uint32_t s, uint32_t d, int x, int y) const {
        return DitherTable::IsOn(level, x, y) ? s : d;
    }
};

struct ScaleOp {
    uint32_t k;  // 1..255
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return Scale(s, k); }
    /// Scale(s, k) is Lerp(0, s, k): the row copied, then blended toward black by the vector
    /// kernel.
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        std::memmove(d, s, static_cast<size_t>(n) * 4);
        ActiveRowKernels().blendColour(0, d, n, 256 - k);
    }
};

struct BrightenOp {
    uint32_t k;
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return Brighten(s, k); }
};

struct HalfOp {
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return Half(d, s); }
    void Row(const uint32_t* s, uint32_t* d, int n) const { ActiveRowKernels().half(s, d, n); }
};

/// Opacity `amount` (1..255): Lerp(s, d, 256 − amount).
struct BlendOp {
    uint32_t amount;
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return Lerp(s, d, 256 - amount); }
    void Row(const uint32_t* s, uint32_t* d, int n) const { ActiveRowKernels().blend(s, d, n, amount); }
    void FillRow(uint32_t c, uint32_t* d, int n) const {
        ActiveRowKernels().blendColour(c, d, n, amount);
    }
};

/// SatAdd (or SatSub) of the source scaled by k (1..256); kWhole uses the whole source word,
/// alpha included.
template <bool kSubtract, bool kWhole = false>
struct AddOp {
    uint32_t k = 256;
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const {
        uint32_t e = kWhole ? s : Scale(s, k);
        return kSubtract ? SatSub(d, e) : SatAdd(d, e);
    }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        ActiveRowKernels().add(s, d, n, kWhole ? kWholeSource : k, kSubtract);
    }
};

struct TintOp {
    uint32_t tint;
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return Tint(s, tint); }
};

struct ScreenOp {
    uint32_t tint;
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return Screen(s, tint); }
};

struct GreyTintOp {
    uint32_t tint;
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return GreyTint(s, tint); }
};

struct AddTintOp {
    uint32_t tint;
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return SatAdd(d, Tint(s, tint)); }
};

struct SubtractTintOp {
    uint32_t tint;
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return SatSub(d, Tint(s, tint)); }
};

struct InvertOp {
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return ~s; }
};

/// First one mode, then another on its result, both with the same source pixel.
template <class First, class Second>
struct ThenOp {
    First first;
    Second second;
    uint32_t operator()(uint32_t s, uint32_t d, int x, int y) const {
        return second(s, first(s, d, x, y), x, y);
    }
};

// ---- fills and lines (the source is the colour) ----

struct InvertDestinationOp {
    uint32_t operator()(uint32_t, uint32_t d, int, int) const { return ~d; }
};

struct HalfBytesOp {
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return HalfBytes(s, d); }
};

// ---- alpha family: the source alpha A gives the coverage ----

/// The colour of an opaque mode that depends on the source alone (CopyOp, ScaleOp, TintOp...)
/// painted through the source alpha: A = 255 writes the colour, A = 0 leaves d, otherwise
/// Lerp(colour, d, kBase − A). Most modes use 255 as the base; the tint, screen and grey-tint
/// modes use 256.
template <class Colour, uint32_t kBase>
struct CompositeOp {
    Colour colour;
    uint32_t operator()(uint32_t s, uint32_t d, int x, int y) const {
        uint32_t a = Alpha(s);
        if (a == 255) return colour(s, d, x, y);
        if (a == 0) return d;
        return Lerp(colour(s, d, x, y), d, kBase - a);
    }
};

/// Alpha mode 0: the source painted through its own alpha.
struct OverOp : CompositeOp<CopyOp, 255> {
    void Row(const uint32_t* s, uint32_t* d, int n) const { ActiveRowKernels().over(s, d, n); }
};

/// Alpha mode 128 with param 1..255: coverage k = param × A ÷ 256.
struct OverBlendOp {
    uint32_t amount;
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const {
        uint32_t k = (amount * Alpha(s)) >> 8;
        return k == 0 ? d : Lerp(s, d, 255 - k);
    }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        ActiveRowKernels().overBlend(s, d, n, amount);
    }
};

/// Alpha modes 256 and 512: the source scaled by its coverage, added or subtracted.
template <bool kSubtract>
struct OverAddOp {
    uint32_t amount;  // 1..255, or 256 for the plain source alpha
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const {
        uint32_t k = amount >= 256 ? Alpha(s) : (amount * Alpha(s)) >> 8;
        if (k == 0) return d;
        return kSubtract ? SatSub(d, Scale(s, k)) : SatAdd(d, Scale(s, k));
    }
};

/// Alpha mode 0x20000: darkens the destination by the source's coverage.
struct ShadowOp {
    uint32_t amount;  // 1..256
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return Shadow(s, d, amount); }
    // Text outlines draw it eight times a frame over whole text surfaces.
    void Row(const uint32_t* s, uint32_t* d, int n) const { ActiveRowKernels().shadow(s, d, n, amount); }
};

// ---- rule family: the source alpha is a threshold, param the progress 1..255 ----

struct RuleScaleOp {
    uint32_t progress;  // 1..255
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return RuleScale(s, progress); }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        ActiveRowKernels().ruleScale(s, d, n, progress);
    }
};

struct RuleBrightenOp {
    uint32_t progress;  // 1..255
    uint32_t operator()(uint32_t s, uint32_t, int, int) const { return RuleBrighten(s, progress); }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        ActiveRowKernels().ruleBrighten(s, d, n, progress);
    }
};

struct RuleBlendOp {
    uint32_t progress;  // 1..255
    uint32_t operator()(uint32_t s, uint32_t d, int, int) const { return RuleBlend(s, d, progress); }
    void Row(const uint32_t* s, uint32_t* d, int n) const {
        ActiveRowKernels().ruleBlend(s, d, n, progress);
    }
};

// ---- mode tables ----
// Each Visit function calls fn with the object for the mode and param and returns true, or
// returns false without calling fn when the mode draws nothing (unlisted, or a param limit).

inline uint32_t Amount(int32_t param) { return static_cast<uint32_t>(param); }

/// Mode 8 everywhere: level param >> 4; level 0 draws nothing, level 15 copies.
template <class Fn>
bool VisitDissolve(int32_t param, Fn&& fn) {
    int level = param >> 4;
    if (level <= 0) return false;
    if (level >= 15) {
        fn(CopyOp{});
    } else {
        fn(DissolveOp{level});
    }
    return true;
}

/// param ≤ 0 draws nothing, param ≥ 256 draws Full, otherwise Partial with the param.
template <class Full, class Partial, class Fn>
bool VisitOpacity(int32_t param, Fn&& fn) {
    if (param <= 0) return false;
    if (param >= 256) {
        fn(Full{});
    } else {
        fn(Partial{Amount(param)});
    }
    return true;
}

/// param ≤ 0 draws nothing; otherwise Op with the param, at most 256.
template <class Op, class Fn>
bool VisitPositive(int32_t param, Fn&& fn) {
    if (param <= 0) return false;
    fn(Op{std::min(Amount(param), 256u)});
    return true;
}

/// Modes shared by the opaque and alpha families, in which the source alpha plays no part.
template <class Fn>
bool VisitShared(uint32_t base, int32_t param, Fn&& fn) {
    uint32_t colour = static_cast<uint32_t>(param);
    switch (base) {
        case mode::kHalfColour: fn(HalfColourOp{colour}); return true;
        case mode::kDissolve: return VisitDissolve(param, fn);
        case mode::kHalf: fn(HalfOp{}); return true;
        case mode::kAddTint: fn(AddTintOp{colour}); return true;
        case mode::kSubtractTint: fn(SubtractTintOp{colour}); return true;
        default: return false;
    }
}

/// Opaque modes 256 and 512: param 256 and above adds the whole source word.
template <bool kSubtract, class Fn>
bool VisitOpaqueAdd(int32_t param, Fn&& fn) {
    if (param <= 0) return false;
    if (param >= 256) {
        fn(AddOp<kSubtract, true>{});
    } else {
        fn(AddOp<kSubtract>{Amount(param)});
    }
    return true;
}

template <class Fn>
bool VisitOpaque(uint32_t base, int32_t param, Fn&& fn) {
    uint32_t colour = static_cast<uint32_t>(param);
    switch (base) {
        case mode::kCopy: fn(CopyOp{}); return true;
        case mode::kColour: fn(ColourOp{colour}); return true;
        case mode::kGrey: fn(GreyOp{}); return true;
        case mode::kScale:
            if (param <= 0) {
                fn(ColourOp{0});
            } else if (param >= 256) {
                fn(CopyOp{});
            } else {
                fn(ScaleOp{Amount(param)});
            }
            return true;
        case mode::kBrighten:
            if (param <= 0) {
                fn(CopyOp{});
            } else if (param >= 256) {
                fn(ColourOp{0x00FFFFFF});
            } else {
                fn(BrightenOp{Amount(param)});
            }
            return true;
        case mode::kBlend:
            if (param <= 0) return false;
            if (param >= 256) {
                fn(CopyOp{});
            } else if (param == 128) {
                fn(HalfOp{});
            } else {
                fn(BlendOp{Amount(param)});
            }
            return true;
        case mode::kAdd: return VisitOpaqueAdd<false>(param, fn);
        case mode::kSubtract: return VisitOpaqueAdd<true>(param, fn);
        case mode::kTint: fn(TintOp{colour}); return true;
        case mode::kScreen: fn(ScreenOp{colour}); return true;
        case mode::kGreyTint: fn(GreyTintOp{colour}); return true;
        case mode::kInvert: fn(InvertOp{}); return true;
        case mode::kBlendAdd:
            if (param <= 0) return false;
            if (param >= 256) {
                fn(ThenOp<CopyOp, AddOp<false, true>>{});
            } else if (param == 128) {
                fn(ThenOp<HalfOp, AddOp<false>>{{}, {128}});
            } else {
                fn(ThenOp<BlendOp, AddOp<false>>{{Amount(param)}, {Amount(param)}});
            }
            return true;
        default: return VisitShared(base, param, fn);
    }
}

template <class Fn>
bool VisitAlpha(uint32_t base, int32_t param, Fn&& fn) {
    uint32_t colour = static_cast<uint32_t>(param);
    switch (base) {
        case mode::kCopy: fn(OverOp{}); return true;
        case mode::kColour: fn(CompositeOp<ColourOp, 255>{{colour}}); return true;
        case mode::kGrey: fn(CompositeOp<GreyOp, 255>{}); return true;
        case mode::kScale:
            if (param <= 0) {
                fn(CompositeOp<ColourOp, 255>{{0}});
            } else if (param >= 256) {
                fn(OverOp{});
            } else {
                fn(CompositeOp<ScaleOp, 255>{{Amount(param)}});
            }
            return true;
        case mode::kBrighten:
            if (param <= 0) {
                fn(OverOp{});
            } else if (param >= 256) {
                fn(CompositeOp<ColourOp, 255>{{0xFFFFFF}});
            } else {
                fn(CompositeOp<BrightenOp, 255>{{Amount(param)}});
            }
            return true;
        case mode::kBlend: return VisitOpacity<OverOp, OverBlendOp>(param, fn);
        case mode::kAdd: return VisitPositive<OverAddOp<false>>(param, fn);
        case mode::kSubtract: return VisitPositive<OverAddOp<true>>(param, fn);
        case mode::kTint: fn(CompositeOp<TintOp, 256>{{colour}}); return true;
        case mode::kScreen:
            if (param == 0) {
                fn(OverOp{});
            } else {
                fn(CompositeOp<ScreenOp, 256>{{colour}});
            }
            return true;
        case mode::kGreyTint: fn(CompositeOp<GreyTintOp, 256>{{colour}}); return true;
        case mode::kInvert: fn(CompositeOp<InvertOp, 255>{}); return true;
        case mode::kShadow: return VisitPositive<ShadowOp>(param, fn);
        case mode::kBlendAdd: {
            if (param <= 0) return false;
            OverAddOp<false> add{std::min(Amount(param), 256u)};
            if (param >= 256) {
                fn(ThenOp<OverOp, OverAddOp<false>>{{}, add});
            } else {
                fn(ThenOp<OverBlendOp, OverAddOp<false>>{{Amount(param)}, add});
            }
            return true;
        }
        default: return VisitShared(base, param, fn);
    }
}

template <class Fn>
bool VisitRule(uint32_t base, int32_t param, Fn&& fn) {
    switch (base) {
        case mode::kScale:
            if (param <= 0) {
                fn(ColourOp{0});
            } else if (param >= 256) {
                fn(CopyOp{});
            } else {
                fn(RuleScaleOp{Amount(param)});
            }
            return true;
        case mode::kBrighten:
            if (param < 1) {
                fn(CopyOp{});
            } else if (param > 255) {
                fn(ColourOp{0x00FFFFFF});
            } else {
                fn(RuleBrightenOp{Amount(param)});
            }
            return true;
        case mode::kBlend: return VisitOpacity<CopyOp, RuleBlendOp>(param, fn);
        default: return false;
    }
}

template <class Fn>
bool VisitFamily(DrawFamily family, uint32_t base, int32_t param, Fn&& fn) {
    switch (family) {
        case DrawFamily::Opaque: return VisitOpaque(base, param, fn);
        case DrawFamily::Alpha: return VisitAlpha(base, param, fn);
        case DrawFamily::Rule: return VisitRule(base, param, fn);
    }
    return false;
}

/// Fills and lines, where the source of every pixel is the colour. Only fills dissolve.
template <class Fn>
bool VisitFill(uint32_t base, int32_t param, bool dissolve, Fn&& fn) {
    switch (base) {
        case mode::kCopy: fn(CopyOp{}); return true;
        case mode::kDissolve: return dissolve && VisitDissolve(param, fn);
        case mode::kHalf: fn(HalfBytesOp{}); return true;
        case mode::kBlend: return VisitOpacity<CopyOp, BlendOp>(param, fn);
        case mode::kAdd: return VisitPositive<AddOp<false>>(param, fn);
        case mode::kSubtract: return VisitPositive<AddOp<true>>(param, fn);
        case mode::kInvert: fn(InvertDestinationOp{}); return true;
        case mode::kBlendAdd:
            if (param <= 0) return false;
            if (param >= 256) {
                fn(ThenOp<CopyOp, AddOp<false>>{});
            } else {
                fn(ThenOp<BlendOp, AddOp<false>>{{Amount(param)}, {Amount(param)}});
            }
            return true;
        default: return false;
    }
}

}  // namespace kovra::pixel
