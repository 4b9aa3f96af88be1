// What the transitions draw: the colour fades and the rule transitions against their pixel
// formulas, the polar tables, where the ripple writes, and reference pictures of mid-way
// frames for the transitions that move the picture (turned and zoomed fades and cross-fades,
// slides, mosaic, curtain, card turn, ripple).

#include <gtest/gtest.h>

#include <cstdio>

#include "TransitionSupport.h"
#include "gfx/PixelFormulas.h"
#include "gfx/SurfaceSupport.h"
#include "scene/CCrossFade.h"
#include "scene/CCurtainFade.h"
#include "scene/CFade.h"
#include "scene/CMosaicFade.h"
#include "scene/CRuleCrossFade.h"
#include "scene/CRuleFade.h"
#include "scene/CScrollCrossFade.h"
#include "scene/CScrollFade.h"
#include "scene/CTurnFade.h"
#include "scene/CWaveFade.h"
#include "support/Golden.h"

namespace kovra {
namespace {

using test::kScreenH;
using test::kScreenW;
using test::Maker;
using test::TransitionMaker;
using test::TransitionScene;

constexpr uint32_t kSixtyFrames = 100;  // duration code: one second

void RunFrames(TransitionScene& scene, int frames) {
    for (int frame = 0; frame < frames; ++frame) scene.Frame();
}

/// Every screen pixel's colour against `expected(x, y)`; the first difference is reported.
template <class Expected>
void ExpectScreen(TransitionScene& scene, Expected expected) {
    for (int y = 0; y < kScreenH; ++y) {
        for (int x = 0; x < kScreenW; ++x) {
            const uint32_t want = expected(x, y) & 0xFFFFFF;
            const uint32_t got = scene.screen->GetPixel(x, y) & 0xFFFFFF;
            if (want != got) {
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << got
                              << " instead of " << want;
                return;
            }
        }
    }
}

TEST(TransitionDraw, ColourFadesFollowTheirFormulas) {
    // Frame 21 of 61 is drawn at progress 256 × 20 / 60.
    constexpr uint32_t p = 85;
    const uint32_t whiteAdded = pixel::Scale(0xFFFFFF, 256 - p);
    struct Case {
        int32_t kind;
        uint32_t (*formula)(uint32_t scene, uint32_t whiteAdded);
    };
    const Case cases[] = {
        {0, [](uint32_t s, uint32_t) { return pixel::Scale(s, p); }},
        {1, [](uint32_t s, uint32_t) { return pixel::Brighten(s, 256 - p); }},
        {2, [](uint32_t s, uint32_t) { return pixel::Scale(s, 256 - p); }},
        {3, [](uint32_t s, uint32_t) { return pixel::Brighten(s, p); }},
        {4, [](uint32_t s, uint32_t white) { return pixel::SatAdd(s, white); }},
        {5, [](uint32_t s, uint32_t) { return pixel::SatAdd(s, pixel::Scale(0xFFFFFF, p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (const TransitionMaker& make :
             {Maker<CFade>(c.kind, 0, 100, 100, 0, 0), Maker<CScrollFade>(c.kind, 0)}) {
            TransitionScene scene;
            scene.Show(scene.quarters);
            scene.Start(make, kSixtyFrames);
            RunFrames(scene, 21);
            ExpectScreen(scene, [&](int x, int y) {
                return c.formula(scene.quarters->GetPixel(x, y), whiteAdded);
            });
        }
    }
}

// Drawn at progress p, a pixel of rule value m shows the new picture with the weight
// clamp(2p + m − 256, 0, 256) / 256: bright rule pixels change first.
constexpr int32_t kRuleProgress = 256 * 40 / 60;  // frame 41 of 61

uint32_t RuleWeight(int32_t m) {
    return static_cast<uint32_t>(std::clamp(2 * kRuleProgress + m - 256, 0, 256));
}

/// A pixel of the cross-fade from `old` to `now` whose rule value is m.
uint32_t Crossed(uint32_t old, uint32_t now, int32_t m) {
    return pixel::Lerp(now, old, 256 - RuleWeight(m));
}

/// Rule 0 at column x.
int32_t Rule0(int x) {
    return TransitionScene::RisingRule(x, 0);
}

TEST(TransitionDraw, RulesChangeBrightPixelsFirst) {
    struct Case {
        const char* what;
        TransitionMaker make;
        bool cross;  // from the quarters to the light scene; else the fade shows the quarters
        // The pixel at column x of a transition from `old` to `now`.
        uint32_t (*expected)(uint32_t old, uint32_t now, int x);
    };
    const Case cases[] = {
        {"plain", Maker<CRuleCrossFade>(0u), true,
         [](uint32_t old, uint32_t now, int x) { return Crossed(old, now, Rule0(x)); }},
        {"mirrored", Maker<CRuleCrossFade>(rule_code::kMirror), true,
         [](uint32_t old, uint32_t now, int x) {
             return Crossed(old, now, Rule0(kScreenW - 1 - x));
         }},
        {"inverted", Maker<CRuleCrossFade>(rule_code::kInvert), true,
         [](uint32_t old, uint32_t now, int x) { return Crossed(old, now, 255 - Rule0(x)); }},
        {"a missing rule fades evenly", Maker<CRuleCrossFade>(7u), true,
         [](uint32_t old, uint32_t now, int) { return Crossed(old, now, 128); }},
        {"from black", Maker<CRuleFade>(0, 0u), false,
         [](uint32_t, uint32_t now, int x) { return pixel::Scale(now, RuleWeight(Rule0(x))); }},
        // From white the rule runs inverted and the whiteness falls from 256: a pixel is
        // brightened by (255 − m) + 2 × (256 − p) − 256.
        {"from white", Maker<CRuleFade>(1, 0u), false,
         [](uint32_t, uint32_t now, int x) {
             const int32_t t = 255 - Rule0(x) + 2 * (256 - kRuleProgress) - 256;
             return t <= 0     ? now
                    : t >= 256 ? 0xFFFFFFu
                               : pixel::Brighten(now, static_cast<uint32_t>(t));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransitionScene scene;
        test::PictureObject* shown = scene.Show(scene.quarters);
        if (c.cross) scene.Replace(shown, scene.light);
        scene.Start(c.make, kSixtyFrames);
        RunFrames(scene, 41);
        const auto& now = c.cross ? scene.light : scene.quarters;
        ExpectScreen(scene, [&](int x, int y) {
            return c.expected(scene.quarters->GetPixel(x, y), now->GetPixel(x, y), x);
        });
    }
}

TEST(TransitionDraw, PolarTablesMeasureFromTheCentre) {
    PolarTables tables(kScreenW, kScreenH);
    struct Case {
        int col, row;
        int32_t distance;
        uint16_t angle;
    };
    const Case cases[] = {
        {80, 60, 0, 0},        // the centre
        {0, 60, 80, 0},        // left of it: the centre lies at angle 0
        {80, 0, 60, 16384},    // above it: a quarter turn
        {159, 60, 79, 32768},  // right of it: half a turn
        {77, 64, 5, 55863},    // 3, 4, 5 below and to the left
        {79, 61, 1, 57343},    // √2, just short of seven eighths of a turn
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tables.Distance(c.col, c.row), c.distance) << c.col << ", " << c.row;
        EXPECT_EQ(tables.Angle(c.col, c.row), c.angle) << c.col << ", " << c.row;
    }
}

// The ripple writes the screen at the origin it is given, within the target, and a pixel
// displaced from beyond the snapshot is black, not whatever the target held.
TEST(TransitionDraw, TheRippleWritesAtItsOriginAndFillsTheWholeScreen) {
    constexpr uint32_t kStale = 0xFFFF00FF;
    TransitionScene scene;
    scene.Show(scene.quarters);
    CTransition* ripple = scene.Start(Maker<CWaveFade>(0, 9, 2), kSixtyFrames);
    for (int frame = 0; frame < 20; ++frame) ripple->Update();
    auto target = test::MakeSurface(kScreenW + 30, kScreenH + 20, {}, kStale);
    const Rect clip{0, 0, kScreenW + 25, kScreenH + 20};
    target->SetClipRect(&clip);
    ripple->Draw(*target, 10, 5);
    int stale = 0;
    for (int y = 0; y < target->GetHeight(); ++y) {
        for (int x = 0; x < target->GetWidth(); ++x) {
            const bool screen =
                x >= 10 && x < 10 + kScreenW && x < clip.right && y >= 5 && y < 5 + kScreenH;
            if (screen) {
                stale += target->GetPixel(x, y) == kStale ? 1 : 0;
            } else {
                EXPECT_EQ(target->GetPixel(x, y), kStale) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(stale, 0);
}

/// Frames 10, 25, 40 and 55 of one-second transitions, side by side, one row per transition,
/// each started on the quarters picture (cross-fades going to the light one).
void ExpectSheet(const std::string& name,
                 const std::vector<std::pair<TransitionMaker, bool>>& rows) {
    constexpr int kColumns[] = {10, 25, 40, 55};
    CMemorySurface sheet;
    ASSERT_TRUE(sheet.Create(kScreenW * 4, kScreenH * static_cast<int>(rows.size()), 1));
    for (size_t row = 0; row < rows.size(); ++row) {
        TransitionScene scene;
        test::PictureObject* shown = scene.Show(scene.quarters);
        if (rows[row].second) scene.Replace(shown, scene.light);
        scene.Start(rows[row].first, kSixtyFrames);
        int frame = 0;
        for (int column = 0; column < 4; ++column) {
            RunFrames(scene, kColumns[column] - frame);
            frame = kColumns[column];
            scene.screen->BltWhole(sheet, column * kScreenW, static_cast<int>(row) * kScreenH,
                                   mode::kCopy, 0);
        }
    }
    test::ExpectGolden(sheet, "transitions/" + name);
}

TEST(TransitionDraw, TurnedAndZoomedFades) {
    ExpectSheet("fade-turned", {{Maker<CFade>(0, 90, 50, 50, 40, 30), false},
                                {Maker<CFade>(4, -45, 200, 150, 80, 60), false},
                                {Maker<CFade>(3, 0, 30, 100, 160, 0), false}});
}

TEST(TransitionDraw, CrossFades) {
    ExpectSheet("cross-fade", {{Maker<CCrossFade>(180, 10, 10, 80, 60, 0, 200, 200, 80, 60), true},
                               {Maker<CCrossFade>(0, 100, 100, 0, 0, 90, 50, 50, 0, 0), true},
                               {Maker<CScrollCrossFade>(1, 5), true},
                               {Maker<CScrollCrossFade>(3, 0), true}});
}

TEST(TransitionDraw, SlidesAndMosaics) {
    ExpectSheet("slide-mosaic", {{Maker<CScrollFade>(0, 1), false},
                                 {Maker<CScrollFade>(3, 6), false},
                                 {Maker<CScrollFade>(5, 7), false},
                                 {Maker<CMosaicFade>(0), false},
                                 {Maker<CMosaicFade>(3), false}});
}

TEST(TransitionDraw, CurtainsAndTurns) {
    ExpectSheet("curtain-turn", {{Maker<CCurtainFade>(2), false},
                                 {Maker<CCurtainFade>(0), false},
                                 {Maker<CTurnFade>(0, 0), false},
                                 {Maker<CTurnFade>(1, 1), false},
                                 {Maker<CTurnFade>(2, 2), false},
                                 {Maker<CTurnFade>(3, 3), false}});
}

TEST(TransitionDraw, Ripples) {
    ExpectSheet("ripple", {{Maker<CWaveFade>(0, 4, 6), false},
                           {Maker<CWaveFade>(3, 6, 3), false},
                           {Maker<CWaveFade>(1, 12, -3), false}});
}

}  // namespace
}  // namespace kovra
