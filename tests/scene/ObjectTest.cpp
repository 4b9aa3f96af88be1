// The base object: its starting state, hit tests against the animation's hit rectangle or the
// surface, and motion switches that keep or restart the motion time.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "ProbeObject.h"
#include "gfx/CSurfaceManager.h"
#include "scene/CAnime.h"

namespace kovra {
namespace {

using test::Journal;

/// Patterns 0..3 with hit rectangle {1, 2, 5, 6}; motions (wait → pattern per frame):
/// 0: 0→p0, 2→p1, 1→p2 (6 frames); 1: 1→p3, 3→p2 (6 frames); 2: 0→p1 (1 frame); 3: empty.
AnimeData MotionData() {
    AnimeData data;
    AnimePattern pattern;
    pattern.hitRect = {1, 2, 5, 6};
    data.patterns.assign(4, pattern);
    data.motions.push_back({"walk", 0, 0, {{0, {0}}, {2, {1}}, {1, {2}}}});
    data.motions.push_back({"turn", 0, 0, {{1, {3}}, {3, {2}}}});
    data.motions.push_back({"blink", 0, 0, {{0, {1}}}});
    data.motions.push_back({"none", 0, 0, {}});
    return data;
}

/// An object that can be given an animation, a surface, a pattern and a motion time.
class Figure : public CObject {
public:
    explicit Figure(CObjectManager& manager) : CObject(manager) {}
    void SetAnime(AnimePtr anime) { anime_ = std::move(anime); }
    void SetSurface(SurfacePtr surface) { surface_ = std::move(surface); }
    void SetPattern(int pattern) { pattern_ = pattern; }
    void SetX(int x) override {
        order_ += 'x';
        CObject::SetX(x);
    }
    void SetY(int y) override {
        order_ += 'y';
        CObject::SetY(y);
    }
    const Tween& Fade() const { return fadeTween_; }
    std::string order_;
};

struct Stage {
    CMemorySurfaceManager surfaces;
    CObjectManager manager{800, 600};
    AnimePtr anime = std::make_shared<CAnime>();
    Stage() {
        EXPECT_TRUE(anime->LoadBytes(surfaces, nullptr, "t.spm", EncodeAnime(MotionData())));
    }
};

TEST(Object, StartsWithTheDocumentedState) {
    Stage s;
    Figure figure(s.manager);
    EXPECT_EQ(figure.GetLayerKind(), layer_kind::kSystem);
    EXPECT_EQ(figure.Priority(), draw_priority::kDefault);
    EXPECT_EQ(figure.ShakeMask(), -1);
    EXPECT_EQ(figure.GetAlpha(), 0);
    EXPECT_FALSE(figure.IsDeleted());
    EXPECT_EQ(figure.Parent(), nullptr);
    const Tween& fade = figure.Fade();
    EXPECT_EQ(fade.curve, tween_curve::kLinear);
    EXPECT_EQ(fade.duration, 1);
    EXPECT_TRUE(fade.Finished());
    figure.SetPosition(3, 4);
    EXPECT_EQ(figure.order_, "xy");
    EXPECT_EQ(figure.GetX() * 10 + figure.GetY(), 34);
}

TEST(Object, HitTests) {
    Stage s;
    CMemorySurfaceManager& surfaces = s.surfaces;
    struct Case {
        const char* what;
        bool anime;
        int surfaceWidth;  // 0: no surface
        int pattern;
        int px, py;
        bool hit;
    };
    // The object stands at (10, 20); the hit rectangle is {1, 2, 5, 6}, the surface 4 × 3.
    const Case cases[] = {
        {"inside the hit rectangle", true, 4, 0, 11, 22, true},
        {"its right edge is outside", true, 4, 0, 15, 22, false},
        {"left of it, though inside the surface", true, 4, 0, 10, 22, false},
        {"its bottom-right corner pixel", true, 0, 3, 14, 25, true},
        {"pattern -1 misses even inside the surface", true, 4, -1, 11, 22, false},
        {"a pattern the animation lacks", true, 4, 4, 11, 22, false},
        {"without an animation, the surface", false, 4, 0, 13, 22, true},
        {"right of the surface", false, 4, 0, 14, 22, false},
        {"below the surface", false, 4, 0, 10, 23, false},
        {"without surface or animation", false, 0, 0, 10, 20, false},
    };
    for (const Case& c : cases) {
        Figure figure(s.manager);
        figure.SetPosition(10, 20);
        figure.SetPattern(c.pattern);
        if (c.anime) figure.SetAnime(s.anime);
        if (c.surfaceWidth > 0) {
            figure.SetSurface(CreateWorkSurface(surfaces, surface_flags::kWork, c.surfaceWidth, 3));
        }
        EXPECT_EQ(figure.HitTest(c.px, c.py), c.hit) << c.what;
    }
    // Near the top of the coordinate range the edges are compared without overflow.
    Figure far(s.manager);
    far.SetPosition(INT_MAX - 1, 0);
    far.SetSurface(CreateWorkSurface(surfaces, surface_flags::kWork, 4, 3));
    EXPECT_TRUE(far.HitTestBounds(INT_MAX, 1));
}

TEST(Object, SetMotionKeepsTheTimeOnlyBetweenMotionsOfEqualLength) {
    Stage s;
    struct Case {
        const char* what;
        int from, time, to;
        int pattern, newTime;
    };
    const Case cases[] = {
        {"same length keeps the time", 0, 4, 1, 2, 4},
        {"same length wraps the time round", 0, 13, 1, 3, 1},
        {"another length restarts", 0, 4, 2, 1, 0},
        {"an empty motion has no pattern", 0, 4, 3, -1, 0},
        {"an unknown motion has no pattern", 0, 4, 9, -1, 0},
        // Both last 0 frames: no time to keep, and no division by zero.
        {"empty to unknown", 3, 4, 9, -1, 0},
        {"unknown to empty", 9, 4, 3, -1, 0},
    };
    for (const Case& c : cases) {
        Figure figure(s.manager);
        figure.SetAnime(s.anime);
        figure.SetMotion(c.from);
        figure.SetMotionTime(c.time);
        figure.SetMotion(c.to);
        EXPECT_EQ(figure.GetMotion(), c.to) << c.what;
        EXPECT_EQ(figure.GetPattern(), c.pattern) << c.what;
        EXPECT_EQ(figure.GetMotionTime(), c.newTime) << c.what;
    }
    Figure still(s.manager);
    still.SetMotion(2);  // no animation: nothing changes
    EXPECT_EQ(still.GetMotion(), 0);
}

}  // namespace
}  // namespace kovra
