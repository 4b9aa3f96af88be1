#pragma once
// The base of every scene and UI object: backgrounds, characters, windows, buttons, the
// cursor, transitions, sound handles. The object manager owns every object; users keep them
// through ObjectHolders and end them with Release, never with delete: the manager destroys
// released objects at the frame's flush point.
//
// Every operation is virtual and callers always go through the operations, never the fields:
// derived classes replace the accessors (action objects keep position, heading, speed and
// alpha in tweens). The base operations store and return the fields; the ones that act
// (Update, Draw, Open, Close...) do nothing here.

#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "gfx/CSurfaceManager.h"
#include "scene/CAnimeManager.h"
#include "scene/ObjectHolder.h"
#include "scene/ObjectLayers.h"
#include "scene/Tween.h"

namespace kovra {

class CObjectManager;

/// The manager's object lists; an object's place in each is kept for constant-time removal.
using ObjectList = std::list<CObject*>;

/// VisibilityState of the UI classes that fade through fadeTween_.
namespace visibility {
constexpr int32_t kInitial = 0;
constexpr int32_t kOpen = 2;
constexpr int32_t kOpening = 3;
constexpr int32_t kClosing = 6;  // ends in Release
constexpr int32_t kHidden = 8;
constexpr int32_t kHiding = 9;
}  // namespace visibility

class CObject {
public:
    /// Takes the next creation sequence number from `manager`, which must outlive the object.
    /// The object enters the scene only once handed to CObjectManager::AddObject.
    explicit CObject(CObjectManager& manager);
    /// Empties every holder pointing here, releases the children, leaves the parent.
    virtual ~CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    /// Once per update frame (not while released; kind-2 objects not while a transition runs).
    virtual void Update() {}
    /// Draws the object with its origin at (x, y) plus its own position rules.
    virtual void Draw(CSurface& /*target*/, int /*x*/, int /*y*/) {}
    /// UI classes fade out (state 6) and release themselves at the end.
    virtual void Close() {}
    /// UI classes fade in (state 3, then 2).
    virtual void Open() {}
    /// UI classes fade out without release (state 9, then 8).
    virtual void Hide() {}
    /// Widgets show their pointer-over or pressed look.
    virtual void Highlight() {}
    virtual void Unhighlight() {}
    /// Derived classes rebuild their surface contents.
    virtual void Refresh() {}
    virtual void Notify(int /*value*/) {}
    /// Inside the current pattern's hit rectangle placed at the position; without an
    /// animation, HitTestBounds. False for a pattern the animation does not have.
    virtual bool HitTest(int px, int py);
    /// Inside the surface's logical extent placed at the position; false without a surface.
    virtual bool HitTestBounds(int px, int py);
    /// Switches the animation motion. A motion of the same length keeps the time within it
    /// (so a walk can turn without restarting); any other starts from its first frame, with
    /// pattern −1 for an unknown or empty motion. Nothing without an animation.
    virtual void SetMotion(int motion);
    /// Marks the object deleted and queues it for the next FlushDeletions; it is still drawn
    /// until then. A second call does nothing. Only for objects handed to AddObject.
    virtual void Release();

    virtual void SetNumber(int number) { number_ = number; }
    virtual int GetNumber() const { return number_; }
    /// SetX then SetY, through the virtual operations.
    virtual void SetPosition(int x, int y) {
        SetX(x);
        SetY(y);
    }
    virtual void SetX(int x) { x_ = x; }
    virtual void SetY(int y) { y_ = y; }
    virtual void SetUserValue(int value) { userValue_ = value; }
    virtual int GetX() const { return x_; }
    virtual int GetY() const { return y_; }
    virtual int GetUserValue() const { return userValue_; }
    virtual int GetAuxA() const { return auxA_; }
    virtual int GetAuxB() const { return auxB_; }
    virtual int GetAuxC() const { return auxC_; }
    virtual int GetWidth() const { return width_; }
    virtual int GetHeight() const { return height_; }
    virtual int GetLayerKind() const { return layerKind_; }
    virtual void SetHeading(int heading) { heading_ = heading; }
    virtual int GetHeading() const { return heading_; }
    virtual void SetSpeed(int speed) { speed_ = speed; }
    virtual int GetSpeed() const { return speed_; }
    virtual int GetPattern() const { return pattern_; }
    virtual int GetMotion() const { return motion_; }
    virtual void SetMotionTime(int time) { motionTime_ = time; }
    virtual int GetMotionTime() const { return motionTime_; }
    virtual void SetDrawFlags(int flags) { drawFlags_ = flags; }
    virtual int GetDrawFlags() const { return drawFlags_; }
    virtual void SetAlpha(int alpha) { alpha_ = alpha; }
    virtual int GetAlpha() const { return alpha_; }
    virtual int GetLimit() const { return limit_; }
    virtual void SetGlow(int glow) { glow_ = glow; }
    virtual int GetGlow() const { return glow_; }

    // ---- read by the manager and the compositor; set by derived classes ----
    int32_t Priority() const { return priority_; }
    /// Takes effect at the next composition, which sorts the draw list again.
    void SetPriority(int32_t priority) { priority_ = priority; }
    bool IsDeleted() const { return deleted_; }
    /// The creation sequence number, −1 once the object has entered the scene.
    int32_t Sequence() const { return sequence_; }
    CObject* Parent() const { return parent_.Get(); }
    /// ANDed with the shake offsets: −1 lets a shake move the object, 0 pins it.
    int32_t ShakeMask() const { return shakeMask_; }
    /// What objects placed with the background copy from it.
    int32_t OffsetX() const { return offsetX_; }
    int32_t OffsetY() const { return offsetY_; }
    int32_t ParallaxNumX() const { return parallaxNumX_; }
    int32_t ParallaxNumY() const { return parallaxNumY_; }

protected:
    CObjectManager& Manager() const { return *manager_; }

    SurfacePtr surface_;
    AnimePtr anime_;
    ObjectHolder parent_;
    /// One holder per child added through AddChildObject; an entry empties when its child dies
    /// and is taken again by the next child.
    std::vector<ObjectHolder> children_;
    Tween fadeTween_;
    int32_t state_ = visibility::kInitial;
    int32_t layerKind_ = layer_kind::kSystem;
    int32_t priority_ = draw_priority::kDefault;
    int32_t number_ = 0;
    int32_t x_ = 0, y_ = 0;
    int32_t userValue_ = 0;
    int32_t auxA_ = 0, auxB_ = 0, auxC_ = 0;
    int32_t width_ = 0, height_ = 0;
    int32_t heading_ = 0;  // direction in angle-table units
    int32_t speed_ = 0;    // 1/256 pixel per frame
    int32_t pattern_ = 0;
    int32_t motion_ = 0;
    int32_t motionTime_ = 0;
    int32_t drawFlags_ = 0;
    int32_t alpha_ = 0;  // 0..256
    int32_t glow_ = 0;   // 0..256
    int32_t counterA_ = 0, counterB_ = 0;
    int32_t limit_ = 0;
    /// Subtracted from the drawing position (hot spot, table offset).
    int32_t offsetX_ = 0, offsetY_ = 0;
    /// The camera offset moves the object by num ÷ den of itself; a denominator of 0 pins it.
    int32_t parallaxNumX_ = 100, parallaxNumY_ = 100;
    int32_t parallaxDenX_ = 100, parallaxDenY_ = 100;
    int32_t shakeMask_ = -1;

private:
    friend class CObjectManager;
    friend class ObjectHolder;

    /// Empties every holder in the list, including any registered while this runs.
    void EmptyHolders();

    CObjectManager* manager_;
    ObjectHolder* holders_ = nullptr;  // head of the intrusive list of holders pointing here
    int32_t sequence_;
    std::optional<ObjectList::iterator> allHandle_;
    std::optional<ObjectList::iterator> drawHandle_;
    std::optional<ObjectList::iterator> pendingHandle_;
    std::optional<ObjectList::iterator> deleteHandle_;
    bool deleted_ = false;
};

}  // namespace kovra
