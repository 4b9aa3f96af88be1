#pragma once
// The reference-counted cache the picture managers share: owned objects kept in name order
// (several may share a name, such as the blank surfaces' empty one) and found again by
// pointer. Names compare with `Less`: byte by byte and case-sensitively unless a cache asks
// for another order (the glyph fonts fold ASCII letters, as the archive set does).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kovra {

template <typename T, typename Less = std::less<>>
class NamedCache {
public:
    struct Entry {
        std::unique_ptr<T> object;
        int32_t references = 0;
    };
    using Entries = std::multimap<std::string, Entry, Less>;

    /// The first object of that name with one reference more, or null. Unnamed objects (the
    /// blank surfaces) are never shared by name: an empty name finds nothing.
    T* Acquire(std::string_view name) {
        if (name.empty()) return nullptr;
        auto it = entries_.find(name);
        if (it == entries_.end()) return nullptr;
        ++it->second.references;
        return it->second.object.get();
    }
    /// Takes a new object over with one reference.
    T* Insert(std::string name, std::unique_ptr<T> object) {
        T* raw = object.get();
        auto it = entries_.emplace(std::move(name), Entry{std::move(object), 1});
        byPointer_[raw] = it;
        return raw;
    }
    /// One reference more; null when the object is not held.
    T* AddRef(const T* object) {
        auto found = byPointer_.find(object);
        if (found == byPointer_.end()) return nullptr;
        ++found->second->second.references;
        return found->second->second.object.get();
    }
    /// One reference less; at zero the object is destroyed. False when it is not held.
    bool Release(const T* object) {
        auto found = byPointer_.find(object);
        if (object == nullptr || found == byPointer_.end()) return false;
        auto it = found->second;
        if (--it->second.references != 0) return true;
        byPointer_.erase(found);
        entries_.erase(it);  // destroys the object
        return true;
    }
    void Clear() {
        byPointer_.clear();
        entries_.clear();
    }
    int TotalReferences() const {
        int total = 0;
        for (const auto& [name, entry] : entries_) total += entry.references;
        return total;
    }
    /// The name and reference count of a held object, or null.
    const typename Entries::value_type* Find(const T* object) const {
        auto found = byPointer_.find(object);
        return found == byPointer_.end() ? nullptr : &*found->second;
    }
    const Entries& All() const { return entries_; }

private:
    Entries entries_;
    std::unordered_map<const T*, typename Entries::iterator> byPointer_;
};

}  // namespace kovra
