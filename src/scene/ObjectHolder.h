#pragma once
// A reference to a scene object that empties itself when the object is destroyed. Every
// pointer to an object kept across frames (engine-call slots, the background, the running
// transition, a child's parent link, a parent's child entries) is one of these, so nothing
// ever points at a destroyed object.
//
// Each object keeps the holders that point at it in an intrusive list threaded through the
// holders themselves: registering and unregistering are constant-time and never allocate, and
// a holder can be registered only once. Copying a holder registers the copy as well; moving
// one registers the new address and empties the old, so holders may live in containers that
// move their elements (a parent's child array growing).

namespace kovra {

class CObject;

class ObjectHolder {
public:
    ObjectHolder() = default;
    explicit ObjectHolder(CObject* object) { Assign(object); }
    ObjectHolder(const ObjectHolder& other) { Assign(other.object_); }
    ObjectHolder(ObjectHolder&& other) noexcept;
    ObjectHolder& operator=(const ObjectHolder& other) {
        Assign(other.object_);
        return *this;
    }
    ObjectHolder& operator=(ObjectHolder&& other) noexcept;
    ObjectHolder& operator=(CObject* object) {
        Assign(object);
        return *this;
    }
    ~ObjectHolder() { Unlink(); }

    /// Unregisters from the object held so far and registers with `object` (nothing for null).
    /// Assigning the object already held changes nothing.
    void Assign(CObject* object);
    void Reset() { Assign(nullptr); }

    CObject* Get() const { return object_; }
    CObject* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    friend class CObject;

    /// Takes this holder out of its object's list and empties it.
    void Unlink();

    CObject* object_ = nullptr;
    ObjectHolder* previous_ = nullptr;
    ObjectHolder* next_ = nullptr;
};

}  // namespace kovra
