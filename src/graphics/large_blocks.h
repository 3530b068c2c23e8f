#pragma once
#include <cstddef>
#include <new>

namespace hv {

// Memory for pixel arrays. Screen-sized blocks get pages of their own, in large pages
// where the system offers them: filling a fresh 4K screen copy then takes a few dozen
// page faults instead of thousands, and freeing it hands the memory straight back.
// Small blocks come from the ordinary heap.
void *AllocateBlock(std::size_t bytes);
void FreeBlock(void *p, std::size_t bytes) noexcept;

template <typename T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <typename U> LargeBlockAllocator(const LargeBlockAllocator<U> &) noexcept { }
    T *allocate(std::size_t n) { return static_cast<T *>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
    template <typename U> bool operator==(const LargeBlockAllocator<U> &) const noexcept { return true; }
};

} // namespace hv
