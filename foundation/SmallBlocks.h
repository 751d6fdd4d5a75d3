#pragma once

// SmallBlocks: recycles the memory of the small objects the analysis makes and drops by the
// thousand on every page (bands, arrays, items, strings). A freed block goes on a free list
// of its size class on the freeing thread and the next allocation of that class there takes
// it back, so a page's objects mostly reuse the blocks of the page before instead of going
// through the general allocator twice each.
//
// Sizes up to kLargestPooled bytes are rounded up to classes of kClassStep bytes; larger
// ones go straight to the general allocator. A thread's free lists are given back when the
// thread ends or when it calls trim() (the end of a conversion job), so memory stays that of
// the busiest page. Built with AddressSanitizer, every block goes to the general allocator,
// so use after free is still caught.

#include <cstddef>

namespace sw::SmallBlocks {

inline constexpr std::size_t kClassStep = 16;
inline constexpr std::size_t kLargestPooled = 256;

// A block of at least size bytes, aligned for any object; never null (throws
// std::bad_alloc as operator new does).
void* allocate(std::size_t size);
// Gives back a block that allocate(size) returned, with the same size.
void release(void* block, std::size_t size) noexcept;
// Frees the calling thread's recycled blocks.
void trim() noexcept;
// Blocks waiting on the calling thread's free lists (for tests).
std::size_t recycledCount() noexcept;
// False in builds where every block goes to the general allocator (AddressSanitizer).
bool recycles() noexcept;

} // namespace sw::SmallBlocks
