/*
 * Each object keeps its holders in a list threaded through the holders. Assign unlinks this holder
 * from its current object and then pushes it onto the head of the new object's list. Unlink
 * splices the holder out and empties it.
 */
#include "scene/ObjectHolder.h"

#include "scene/CObject.h"

namespace kovra {

ObjectHolder::ObjectHolder(ObjectHolder&& other) noexcept {
    Assign(other.object_);
    // The source is unlinked after the copy, so only the new address stays registered and the
    // moved-from holder ends empty.
    other.Unlink();
}

ObjectHolder& ObjectHolder::operator=(ObjectHolder&& other) noexcept {
    if (this != &other) {
        Assign(other.object_);
        other.Unlink();
    }
    return *this;
}

void ObjectHolder::Assign(CObject* object) {
    if (object == object_) return;
    Unlink();
    if (object == nullptr) return;
    object_ = object;
    next_ = object->holders_;
    if (next_ != nullptr) next_->previous_ = this;
    object->holders_ = this;
}

void ObjectHolder::Unlink() {
    if (object_ == nullptr) return;
    if (previous_ != nullptr) {
        previous_->next_ = next_;
    } else {
        // The head holder has no previous_, so the object's list head moves on to next_.
        object_->holders_ = next_;
    }
    if (next_ != nullptr) next_->previous_ = previous_;
    object_ = nullptr;
    previous_ = nullptr;
    next_ = nullptr;
}

}  // namespace kovra
