#pragma once
// Owns every scene object. New objects wait in pendingAdd until FlushAdditions lets them into
// the scene (the creation-ordered list that UpdateAll walks and the priority-ordered list the
// draw passes walk); released objects wait in pendingDelete until FlushDeletions destroys
// them. The game controller drives one frame as: its own work, UpdateAll, its input and
// game-flow step, FlushAdditions, FlushDeletions; the draw step calls ComposeScene. So an
// object created during a frame is first updated in the next one, and a released object is
// drawn until the flush destroys it.
//
// Every object keeps its place in each list, so removal is constant-time; the only per-frame
// sort is the stable re-sort of the draw list, which allocates nothing, and a frame in which
// nothing is added or released allocates nothing at all.

#include <cstdint>
#include <memory>

#include "gfx/CSurfaceManager.h"
#include "scene/CObject.h"
#include "scene/SceneCompositor.h"
#include "scene/SceneStage.h"

namespace kovra {

class CObjectManager {
public:
    /// For a game screen of screenWidth × screenHeight (800 × 600 for every game so far).
    CObjectManager(int screenWidth, int screenHeight);
    /// DestroyAll, then the work surfaces go.
    ~CObjectManager();
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    /// Start-up: creates the scene surface (the screen with 272 × 204 pixels of room on every
    /// side, for zoom and trails) and the two effect surfaces (32 × 24 on every side) blank
    /// through `surfaces`, which must outlive the manager. False, with a log line, when one
    /// cannot be made.
    bool CreateWorkSurfaces(CSurfaceManager& surfaces);

    /// Takes ownership of a constructed object; it is updated and drawn from the next
    /// FlushAdditions on. The usual creation is
    /// `holder = manager.AddObject(std::make_unique<T>(manager, ...));`.
    template <class T>
    T* AddObject(std::unique_ptr<T> object) {
        Admit(*object);
        return object.release();
    }
    /// AddObject, and `parent` keeps a holder on the child: the parent's destruction releases
    /// the child, and the entry empties if the child dies first (the next child takes the
    /// empty entry, so a parent that keeps making short-lived children does not grow its
    /// array). The child's parent link is set to `parent`.
    template <class T>
    T* AddChildObject(CObject& parent, std::unique_ptr<T> child) {
        T* added = AddObject(std::move(child));
        Adopt(parent, *added);
        return added;
    }

    /// Lets the waiting objects into the scene in construction order (whatever order they were
    /// added in) and restarts the sequence counter.
    void FlushAdditions();
    /// Destroys the released objects in release order, including those released meanwhile
    /// (the children of a destroyed object). May be called from inside an object's Update:
    /// that object stays queued until a later flush.
    void FlushDeletions();
    /// Update on every object in the scene in creation order, except released ones and, while
    /// a transition runs, kind-2 ones. Objects may be added, released and flushed meanwhile.
    void UpdateAll();
    /// Draws the objects whose layer kind is in `mask`, in draw-list order, each at
    /// (shake & its shake mask) + origin − camera × its parallax − its offset. Released
    /// objects not yet flushed are drawn too.
    void DrawLayers(int32_t mask, CSurface& target, int originX, int originY, int cameraX,
                    int cameraY, int shakeX, int shakeY);
    /// Draws the scene onto `target` (the screen, or a screen-sized surface for captures):
    /// the main layers (kind 1 while a transition runs, else 2; kind 4 too with `effects`)
    /// through the stage's screen effects, then the kind-8 layer, and with `overlays` the
    /// kinds 16 and 32 on top. Without `effects` the screen parameters count as neutral
    /// (black border, no viewport), the scene does not shake and kind 8 is drawn only with
    /// `overlays`. Nothing while rendering is suspended. The camera scrolls the main layers.
    void ComposeScene(CSurface& target, int cameraX, int cameraY, bool overlays, bool effects);
    /// Shutdown and game resets: destroys every object, in the scene or waiting to enter, in
    /// creation order, and leaves every list empty. Never from inside an object's Update.
    void DestroyAll();

    SceneStage& Stage() { return stage_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    const SurfacePtr& SceneSurface() const { return sceneSurface_; }
    const SurfacePtr& EffectSurfaceA() const { return effectSurfaceA_; }
    const SurfacePtr& EffectSurfaceB() const { return effectSurfaceB_; }
    const SceneCompositor& Compositor() const { return compositor_; }
    /// Where the screen's top-left lies in the scene surface.
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }

    size_t SceneObjectCount() const { return allObjects_.size(); }
    size_t PendingAddCount() const { return pendingAdd_.size(); }
    size_t PendingDeleteCount() const { return pendingDelete_.size(); }

private:
    friend class CObject;
    // The compositor walks the sorted draw list; nothing else outside reaches the lists.
    friend class SceneCompositor;

    int32_t TakeSequence() { return counter_++; }
    void Admit(CObject& object);
    void Adopt(CObject& parent, CObject& child);
    void QueueDeletion(CObject& object);
    /// Takes the object out of every list it is in, through its handles, then deletes it.
    void Destroy(CObject& object);
    void SortDrawList();

    const int screenWidth_;
    const int screenHeight_;
    const int originX_;
    const int originY_;
    SurfacePtr sceneSurface_;
    SurfacePtr effectSurfaceA_;
    SurfacePtr effectSurfaceB_;
    ObjectList allObjects_;
    ObjectList drawList_;
    ObjectList pendingAdd_;
    ObjectList pendingDelete_;
    int32_t counter_ = 0;
    /// The object whose Update is running: a flush inside it must not destroy it.
    CObject* updating_ = nullptr;
    SceneStage stage_;
    SceneCompositor compositor_;
};

}  // namespace kovra
