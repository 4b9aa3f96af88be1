#pragma once
// Counts the allocations a test program makes inside a window, to check that steady frames
// allocate nothing. The program's operator new and delete are replaced here, so include this
// header in exactly one source file of a test program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace kovra::test::allocation {
inline std::atomic<bool> counting{false};
inline std::atomic<long> count{0};

inline void* TryAllocate(std::size_t size) noexcept {
    if (counting) ++count;
    return std::malloc(size == 0 ? 1 : size);
}

inline void* Allocate(std::size_t size) {
    if (void* p = TryAllocate(size)) return p;
    throw std::bad_alloc();
}

inline void* TryAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    if (counting) ++count;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes a whole number of alignments.
    return std::aligned_alloc(align, size == 0 ? align : (size + align - 1) / align * align);
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (void* p = TryAllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace kovra::test::allocation

// Every plain, nothrow and aligned form, so that each allocation is freed by its own family
// (the sanitizers check the pairing).
void* operator new(std::size_t size) { return kovra::test::allocation::Allocate(size); }
void* operator new[](std::size_t size) { return kovra::test::allocation::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return kovra::test::allocation::TryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return kovra::test::allocation::TryAllocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void* operator new(std::size_t size, std::align_val_t a) { return kovra::test::allocation::AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return kovra::test::allocation::AllocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return kovra::test::allocation::TryAllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return kovra::test::allocation::TryAllocateAligned(size, a);
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace kovra::test {

/// Counts from construction to destruction.
class CountingAllocations {
public:
    CountingAllocations() {
        allocation::count = 0;
        allocation::counting = true;
    }
    ~CountingAllocations() { allocation::counting = false; }
    CountingAllocations(const CountingAllocations&) = delete;
    CountingAllocations& operator=(const CountingAllocations&) = delete;
    long Count() const { return allocation::count; }
};

}  // namespace kovra::test
