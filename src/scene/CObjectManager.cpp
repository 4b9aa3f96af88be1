#include "scene/CObjectManager.h"

#include <algorithm>

#include "gfx/CSurface.h"
#include "platform/Log.h"

namespace kovra {

namespace {

// The scene surface leaves room for zooming out and for trails around the screen; the effect
// surfaces only for the trail and shake margins (32, 24) on every side.
constexpr int kSceneMarginX = 272, kSceneMarginY = 204;
constexpr int kEffectMarginX = 32, kEffectMarginY = 24;

/// Positions are 32-bit words that wrap as the products and sums of 32-bit integers do:
/// every term is formed exactly in 64 bits and the total cut to 32 bits, which C++20 defines
/// as the wrap-around.
int32_t Wrap32(int64_t v) {
    return static_cast<int32_t>(v);
}

/// camera × num ÷ den with the product cut to 32 bits before the truncating division. A
/// script may set a denominator of 0 (and saves keep it): such an object ignores the camera.
int32_t CameraTerm(int32_t camera, int32_t num, int32_t den) {
    if (den == 0) return 0;
    return Wrap32(int64_t{Wrap32(int64_t{camera} * num)} / den);
}

}  // namespace

CObjectManager::CObjectManager(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      originX_(kSceneMarginX),
      originY_(kSceneMarginY),
      compositor_(*this) {}

CObjectManager::~CObjectManager() {
    DestroyAll();
}

bool CObjectManager::CreateWorkSurfaces(CSurfaceManager& surfaces) {
    sceneSurface_ =
        CreateWorkSurface(surfaces, surface_flags::kWork, screenWidth_ + 2 * kSceneMarginX,
                          screenHeight_ + 2 * kSceneMarginY);
    effectSurfaceA_ =
        CreateWorkSurface(surfaces, surface_flags::kWork, screenWidth_ + 2 * kEffectMarginX,
                          screenHeight_ + 2 * kEffectMarginY);
    effectSurfaceB_ =
        CreateWorkSurface(surfaces, surface_flags::kWork, screenWidth_ + 2 * kEffectMarginX,
                          screenHeight_ + 2 * kEffectMarginY);
    if (!sceneSurface_ || !effectSurfaceA_ || !effectSurfaceB_) {
        log::Error("object manager: cannot create the scene work surfaces for a %d x %d screen",
                   screenWidth_, screenHeight_);
        return false;
    }
    return true;
}

void CObjectManager::Admit(CObject& object) {
    object.pendingHandle_ = pendingAdd_.insert(pendingAdd_.end(), &object);
}

void CObjectManager::Adopt(CObject& parent, CObject& child) {
    // Trails add a child every few frames and each dies soon after: reusing the entry a dead
    // child left keeps the array at the number of children alive at once.
    const auto empty = std::find_if(parent.children_.begin(), parent.children_.end(),
                                    [](const ObjectHolder& entry) { return !entry; });
    if (empty != parent.children_.end()) {
        *empty = &child;
    } else {
        parent.children_.emplace_back(&child);
    }
    child.parent_ = &parent;
}

void CObjectManager::QueueDeletion(CObject& object) {
    object.deleteHandle_ = pendingDelete_.insert(pendingDelete_.end(), &object);
}

void CObjectManager::FlushAdditions() {
    // Objects constructed together may be added in another order (a parent adding itself
    // after the children its constructor made): they enter in construction order. The sort is
    // stable, so equal sequence numbers keep their order.
    pendingAdd_.sort(
        [](const CObject* a, const CObject* b) { return a->sequence_ < b->sequence_; });
    while (!pendingAdd_.empty()) {
        const auto node = pendingAdd_.begin();
        CObject& object = **node;
        // The pending node itself moves to the scene list: nothing is allocated for it.
        allObjects_.splice(allObjects_.end(), pendingAdd_, node);
        object.allHandle_ = node;
        object.pendingHandle_.reset();
        object.drawHandle_ = drawList_.insert(drawList_.end(), &object);
        object.sequence_ = -1;
    }
    counter_ = 0;
}

void CObjectManager::FlushDeletions() {
    // Each round takes the first queued object afresh: destroying one may release others (its
    // children, queued behind) or flush again from its destructor, so no position in the queue
    // is kept across a destruction. The object whose Update is running (when this is called
    // from inside it) stays queued for a later flush.
    for (;;) {
        auto next = pendingDelete_.begin();
        if (next != pendingDelete_.end() && *next == updating_) ++next;
        if (next == pendingDelete_.end()) return;
        Destroy(**next);
    }
}

void CObjectManager::Destroy(CObject& object) {
    if (object.allHandle_) allObjects_.erase(*object.allHandle_);
    if (object.drawHandle_) drawList_.erase(*object.drawHandle_);
    if (object.pendingHandle_) pendingAdd_.erase(*object.pendingHandle_);
    if (object.deleteHandle_) pendingDelete_.erase(*object.deleteHandle_);
    // DestroyAll destroys objects that were never released: a Release from the object's own
    // destructor must not queue the dying object.
    object.deleted_ = true;
    delete &object;
}

void CObjectManager::UpdateAll() {
    for (auto it = allObjects_.begin(); it != allObjects_.end(); ++it) {
        CObject& object = **it;
        if (object.deleted_) continue;
        if (stage_.activeTransition && object.GetLayerKind() == layer_kind::kScene) continue;
        updating_ = &object;
        object.Update();
        updating_ = nullptr;
        // The node of the object just updated is still in place, even if the object released
        // itself and a flush ran: the flush keeps it. Anything after it may have changed, so
        // the walk continues from this node.
    }
}

void CObjectManager::DrawLayers(int32_t mask, CSurface& target, int originX, int originY,
                                int cameraX, int cameraY, int shakeX, int shakeY) {
    for (CObject* object : drawList_) {
        if ((mask & object->GetLayerKind()) == 0) continue;
        const int32_t x = Wrap32(int64_t{shakeX & object->shakeMask_} + originX -
                                 CameraTerm(cameraX, object->parallaxNumX_, object->parallaxDenX_) -
                                 object->offsetX_);
        const int32_t y = Wrap32(int64_t{shakeY & object->shakeMask_} + originY -
                                 CameraTerm(cameraY, object->parallaxNumY_, object->parallaxDenY_) -
                                 object->offsetY_);
        object->Draw(target, x, y);
    }
}

void CObjectManager::SortDrawList() {
    const auto byPriority = [](const CObject* a, const CObject* b) {
        return a->priority_ < b->priority_;
    };
    // Usually nothing changed since the last frame: one linear pass finds that out.
    if (!std::is_sorted(drawList_.begin(), drawList_.end(), byPriority)) {
        drawList_.sort(byPriority);  // stable: equal priorities keep their order
    }
}

void CObjectManager::ComposeScene(CSurface& target, int cameraX, int cameraY, bool overlays,
                                  bool effects) {
    compositor_.Compose(target, cameraX, cameraY, overlays, effects);
}

void CObjectManager::DestroyAll() {
    // Objects still waiting to enter are destroyed as well, or their destructors would never
    // run. A destruction releases children (queued in pendingDelete) and may add objects;
    // every object queued is also in one of the two lists walked here, and its destruction
    // takes it out of the queue, so nothing is left behind.
    while (!allObjects_.empty() || !pendingAdd_.empty()) {
        Destroy(allObjects_.empty() ? *pendingAdd_.front() : *allObjects_.front());
    }
}

}  // namespace kovra
