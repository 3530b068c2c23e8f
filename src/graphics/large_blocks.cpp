/*
 * Serves memory from two sources chosen by size: on Linux the heap for small blocks and separate
 * mappings for large ones, elsewhere the heap alone. Nothing in a block records its source, so
 * FreeBlock repeats the size test and must be given the byte count that AllocateBlock got. A
 * failed allocation throws std::bad_alloc.
 */
#include "graphics/large_blocks.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace hv {

namespace {

constexpr std::size_t LargePage = std::size_t{2} << 20;
constexpr std::size_t OwnPagesFrom = std::size_t{4} << 20;

// Rounds up to whole large pages, so 5 MiB becomes 6 MiB; the mask works only while LargePage is a
// power of two.
std::size_t Rounded(std::size_t bytes) { return (bytes + LargePage - 1) & ~(LargePage - 1); }

} // namespace

#if defined(__linux__)

void *AllocateBlock(std::size_t bytes)
{
    if (bytes < OwnPagesFrom) {
        if (void *p = std::malloc(bytes ? bytes : 1))
            return p;
        throw std::bad_alloc();
    }
    // Map a large page more than needed, then give back the ends so that what remains
    // starts on a large-page boundary.
    const std::size_t size = Rounded(bytes);
    void *map = mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(map);
    const std::uintptr_t aligned = (start + LargePage - 1) & ~(LargePage - 1);
    if (aligned > start)
        munmap(map, aligned - start);
    // With start 0.5 MiB past a boundary, 1.5 MiB goes at the front and 0.5 MiB here; with start
    // on a boundary, the whole spare 2 MiB goes here.
    const std::size_t tail = start + size + LargePage - (aligned + size);
    if (tail > 0)
        munmap(reinterpret_cast<void *>(aligned + size), tail);
    // Only a hint: if it is refused, the block still works with ordinary pages, so the result is
    // not checked.
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

void FreeBlock(void *p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (bytes < OwnPagesFrom)
        std::free(p);
    else
        munmap(p, Rounded(bytes));
}

#else

void *AllocateBlock(std::size_t bytes)
{
    if (void *p = std::malloc(bytes ? bytes : 1))
        return p;
    throw std::bad_alloc();
}

void FreeBlock(void *p, std::size_t) noexcept { std::free(p); }

#endif

} // namespace hv
