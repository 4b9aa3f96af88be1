#pragma once
// A small stage for the transition tests: a 160 × 120 screen, its polar tables, the screen
// effects' camera, rule 0 and the curtain picture in the archive set, and two scenes to go
// between (the quarters picture, and a light one with a dark block).
//
// Start emulates the game controller's start operation (the running transition released,
// the new one held as the stage's); Frame runs one update in the controller's order and draws
// the screen as the frame loop does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PictureObject.h"
#include "fs/CPack.h"
#include "gfx/CMemorySurface.h"
#include "gfx/CSurfaceManager.h"
#include "platform/Random.h"
#include "scene/CTransition.h"
#include "scene/PolarTables.h"
#include "scene/ScreenEffects.h"
#include "support/TempFolder.h"

namespace kovra::test {

constexpr int kScreenW = 160, kScreenH = 120;

/// Makes a transition with the stage's services; the rows of the tests' tables hold these.
using TransitionMaker =
    std::function<CTransition*(CObjectManager&, const TransitionServices&, uint32_t, bool)>;

template <class T, class... Args>
TransitionMaker Maker(Args... args) {
    return [=](CObjectManager& manager, const TransitionServices& services, uint32_t duration,
               bool skippable) -> CTransition* {
        return manager.AddObject(
            std::make_unique<T>(manager, services, duration, args..., skippable));
    };
}

struct TransitionScene {
    TempFolder folder;
    CPack pack;
    CMemorySurfaceManager surfaces;
    CObjectManager manager{kScreenW, kScreenH};
    PolarTables polar{kScreenW, kScreenH};
    platform::Random random;
    ScreenEffects effects{random};
    TransitionServices services{surfaces, pack, polar, &effects};
    std::unique_ptr<CMemorySurface> screen = std::make_unique<CMemorySurface>();
    std::shared_ptr<CMemorySurface> quarters = MakeBackground(kScreenW, kScreenH);
    std::shared_ptr<CMemorySurface> light = MakeLight();

    TransitionScene() {
        EXPECT_TRUE(manager.CreateWorkSurfaces(surfaces));
        EXPECT_TRUE(screen->Create(kScreenW, kScreenH, 1));
        effects.Reset(kScreenW, kScreenH);
        effects.Publish(manager.Stage());
        MountPictures();
    }

    SceneStage& Stage() { return manager.Stage(); }

    /// A light picture with a dark block at the left and a red bar at the top.
    static std::shared_ptr<CMemorySurface> MakeLight() {
        auto picture = MakePicture(kScreenW, kScreenH, 0xFFD8E0E8);
        picture->FillRect(20, 40, 70, 100, 0xFF203060, mode::kCopy, 0);
        picture->FillRect(0, 0, kScreenW, 10, 0xFFC02020, mode::kCopy, 0);
        return picture;
    }

    /// Rule 0 ("FadeFilter01.fil"): 0 at the left edge rising to 255 at the right.
    static uint8_t RisingRule(int x, int) { return static_cast<uint8_t>(x * 255 / (kScreenW - 1)); }

    /// The archive set holds rule 0 and the curtain picture, folds bright in the middle of
    /// each 20-pixel strip and dark at its edges.
    void MountPictures() {
        std::vector<uint8_t> rule;
        for (int y = 0; y < kScreenH; ++y) {
            for (int x = 0; x < kScreenW; ++x) rule.push_back(RisingRule(x, y));
        }
        folder.Write("FadeFilter01.fil", rule);
        CMemorySurface curtain;
        EXPECT_TRUE(curtain.Create(20, 20, 1));
        for (int x = 0; x < 20; ++x) {
            const auto level = static_cast<uint32_t>(40 + 200 * (x < 10 ? x : 19 - x) / 9);
            curtain.FillRect(x, 0, x + 1, 20, 0xFF000000 | level * 0x010101, mode::kCopy, 0);
        }
        EXPECT_TRUE(curtain.SaveBmp24(folder / "CurtainFade.bmp"));
        EXPECT_TRUE(pack.AddFolder(folder.Path()));
    }

    /// A scene object showing `picture` over the whole screen; in the scene at once.
    PictureObject* Show(const std::shared_ptr<CMemorySurface>& picture) {
        PictureObject* object = manager.AddObject(
            std::make_unique<PictureObject>(manager, picture, 0, 0, layer_kind::kScene, false));
        manager.FlushAdditions();
        return object;
    }
    /// What a script does before a cross-fade: `picture` replaces the shown object, which
    /// stays on screen until the flush.
    PictureObject* Replace(PictureObject* shown, const std::shared_ptr<CMemorySurface>& picture) {
        shown->Release();
        return manager.AddObject(
            std::make_unique<PictureObject>(manager, picture, 0, 0, layer_kind::kScene, false));
    }

    /// The start operation: the running transition goes, the new one is held.
    CTransition* Start(const TransitionMaker& make, uint32_t duration, bool skippable = true) {
        if (CObject* running = Stage().activeTransition.Get()) running->Release();
        Stage().activeTransition.Reset();
        CTransition* transition = make(manager, services, duration, skippable);
        Stage().activeTransition = transition;
        return transition;
    }

    /// One update in the game controller's order, then the screen composed as the frame loop
    /// draws it.
    void Frame() {
        manager.UpdateAll();
        manager.FlushAdditions();
        manager.FlushDeletions();
        manager.ComposeScene(*screen, Stage().cameraX, Stage().cameraY, true, false);
    }
    bool Running() { return static_cast<bool>(Stage().activeTransition); }
};

}  // namespace kovra::test
