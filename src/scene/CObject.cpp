#include "scene/CObject.h"

#include "scene/CObjectManager.h"

namespace kovra {

CObject::CObject(CObjectManager& manager) : manager_(&manager), sequence_(manager.TakeSequence()) {}

CObject::~CObject() {
    EmptyHolders();
    for (ObjectHolder& child : children_) {
        if (child) child->Release();
    }
    children_.clear();
    parent_.Reset();
    anime_.reset();
    surface_.reset();
    // Release is virtual: a child's own version may have pointed a holder here again.
    EmptyHolders();
}

void CObject::EmptyHolders() {
    while (holders_ != nullptr) holders_->Unlink();
}

bool CObject::HitTest(int px, int py) {
    if (!anime_) return HitTestBounds(px, py);
    const AnimePattern* pattern = anime_->Pattern(pattern_);
    if (pattern == nullptr) return false;
    const int64_t x = GetX(), y = GetY();
    return x + pattern->hitRect.left <= px && px < x + pattern->hitRect.right &&
           y + pattern->hitRect.top <= py && py < y + pattern->hitRect.bottom;
}

bool CObject::HitTestBounds(int px, int py) {
    if (!surface_) return false;
    const int64_t x = GetX(), y = GetY();
    return x <= px && px < x + surface_->GetLogicalWidth() && y <= py &&
           py < y + surface_->GetLogicalHeight();
}

void CObject::SetMotion(int motion) {
    if (!anime_) return;
    const int length = anime_->MotionDuration(motion);
    // Two motions that last 0 frames (unknown or empty) are not "the same length": there is
    // no time to keep, and the modulo would divide by zero.
    if (length > 0 && length == anime_->MotionDuration(motion_)) {
        pattern_ = anime_->AdvanceMotion(motion, motionTime_, 0, true);
    } else {
        motionTime_ = 0;
        pattern_ = anime_->PatternOfFrame(motion, 0);
    }
    motion_ = motion;
}

void CObject::Release() {
    if (deleted_) return;
    deleted_ = true;
    manager_->QueueDeletion(*this);
}

}  // namespace kovra
