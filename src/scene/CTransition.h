#pragma once
// The base of the screen transitions: a scene object that stands in for the whole scene for a
// number of frames while the script changes what is behind it. While one is held in the
// stage's active-transition holder, the scene objects rest and the transition is drawn in
// their place (layer kind 1, priority 0, not moved by the camera).
//
// Every transition works from pictures of the scene taken when it is made: the scene as the
// script has just built it (and, for cross-fades, the scene as it was before), composed once
// without overlays and screen effects. Its progress runs from 0 to 256 over the frames of its
// duration code. The frame after it has drawn its last picture, it releases itself; a fade-out
// then leaves the screen blank in its colour until the next fade-in or capture.
//
// A skippable transition finishes at once while the game skips, or while the player has
// switched transition effects off. The game controller's start operations make the
// transitions: they release the running one, reveal the background for the kinds that end on
// the scene, construct the new one and hold it as the stage's active transition.

#include <cstdint>
#include <optional>

#include "gfx/CSurfaceManager.h"
#include "scene/CObject.h"
#include "scene/TransitionKinds.h"

namespace kovra {

class CPack;
class PolarTables;
class ScreenEffects;

/// What the transitions are made with; everything must outlive them.
struct TransitionServices {
    CSurfaceManager& surfaces;  // the snapshots and work surfaces
    const CPack& pack;          // rule pictures and the curtain picture
    const PolarTables& polar;   // the ripples, built for the screen size
    /// The game controller's camera: snapshots are taken where it stands, and cross-fades keep
    /// it within the background. Null without a controller: the stage's camera is used.
    ScreenEffects* effects = nullptr;
};

class CTransition : public CObject {
public:
    /// The state a transition enters when it has drawn its last picture; the next update
    /// releases it.
    static constexpr int32_t kFinishedState = 15;

    /// One frame on; finished at once while instant (see Instant). Releases the transition
    /// the update after its last picture was drawn.
    void Update() final;
    /// The picture at the current progress. Once the progress is finished: the last picture,
    /// and the state becomes kFinishedState.
    void Draw(CSurface& target, int x, int y) final;
    /// Leaves the blank screen of its kind (whether finished or cut short by another start
    /// or a capture), then queues the object for destruction as any object. Applying the
    /// blank here rather than at destruction lets a fade-in started during a fade-out clear
    /// it before it composes its snapshot.
    void Release() final;

    /// The progress 0..256.
    int32_t Progress() const { return fadeTween_.Value(); }
    const Tween& ProgressTween() const { return fadeTween_; }

protected:
    /// When construction clears the blank screen (only ever when a background exists).
    enum class BlankClearing : uint8_t { Always, WhenSkippable, Never };

    /// Layer kind 1, priority 0, pinned against the camera; the progress tween from the
    /// duration code (`frames` when given, else from the code), finished at once when
    /// instant.
    CTransition(CObjectManager& manager, const TransitionServices& services, uint32_t duration,
                bool skippable, std::optional<int32_t> frames = std::nullopt);

    /// The picture at progress Progress(), drawn with the screen's top-left at (x, y).
    virtual void DrawProgress(CSurface& target, int x, int y) = 0;
    /// The last picture; by default the normal picture (the progress then reads 256).
    virtual void DrawFinal(CSurface& target, int x, int y) { DrawProgress(target, x, y); }

    // ---- construction steps ----
    /// The one-snapshot transitions: lets in and destroys what the script has just added and
    /// released, composes the scene into a screen-sized snapshot and, when a background
    /// exists, clears the blank screen as `clearing` says. Null (logged) when no surface can
    /// be made; the transition then draws nothing.
    SurfacePtr TakeSnapshot(BlankClearing clearing);
    /// The cross-fades: the scene as it stands now (before), then after the flush, with the
    /// camera kept within the background (after); the blank screen is cleared when a
    /// background exists.
    struct Pair {
        SurfacePtr before;
        SurfacePtr after;
    };
    Pair TakeCrossSnapshots();
    /// A blank work surface (the mosaic's and the curtain's scratch); null, logged, when it
    /// cannot be made.
    SurfacePtr WorkSurface(int width, int height) const;
    /// Loads rule `code` as the alpha of `surface`: rule number n (low 16 bits) names the entry
    /// "FadeFilter%02d.fil" of n + 1; bit 16 mirrors it, bit 17 flips it, bit 18 inverts it. A
    /// missing or short rule is a uniform rule of 128 (a plain fade), logged.
    void LoadRule(CSurface& surface, uint32_t code) const;
    /// What Release leaves: the blank screen in `colour`, or nothing.
    void LeaveBlank(std::optional<uint32_t> colour) { blank_ = colour; }

    /// The progress as it runs from `from` to `to` (the progress tween with those ends).
    int32_t Progress(int32_t from, int32_t to) const;

    /// What the transitions clear to: opaque, as the compositor clears, so a picture captured
    /// from the screen later keeps no holes.
    static constexpr uint32_t kBlack = 0xFF000000;
    /// The overlay kinds' white added over the whole target, when `look` has one.
    static void AddWhite(CSurface& target, const fade_kind::Look& look);

    const TransitionServices& Services() const { return services_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

private:
    /// Skippable, and the game skips or the player has transition effects off.
    bool Instant() const;
    void FlushScene();
    SurfacePtr Compose();
    bool BackgroundExists() const;
    void LimitCamera();

    TransitionServices services_;
    bool skippable_;
    std::optional<uint32_t> blank_;
};

}  // namespace kovra
