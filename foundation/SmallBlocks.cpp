/*
 * Keeps freed small blocks on per-thread lists, one for each size class, and hands them out again
 * last in, first out. allocate() and release() both derive the class from the size, which is why
 * the two sizes must agree. No locks are needed, since a thread touches only its own lists; a
 * block freed on another thread simply joins that thread's lists. With AddressSanitizer the lists
 * stay empty.
 */
#include "foundation/SmallBlocks.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SW_SMALL_BLOCKS_PASS_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SW_SMALL_BLOCKS_PASS_THROUGH 1
#endif
#endif

namespace sw::SmallBlocks {

namespace {

constexpr std::size_t kClassCount = kLargestPooled / kClassStep;

struct FreeBlock {
    FreeBlock* next;
};

// One thread's free lists; what is left on them goes back when the thread ends.
class FreeLists {
public:
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists();

    void* take(std::size_t sizeClass)
    {
        FreeBlock* block = heads[sizeClass];
        if (block == nullptr) {
            // The block gets the full size of its class, not the size asked for: requests of 17 to
            // 32 bytes share class 1, and each of them may later receive this block of 32.
            return ::operator new((sizeClass + 1) * kClassStep);
        }
        heads[sizeClass] = block->next;
        --count;
        return block;
    }

    void put(void* memory, std::size_t sizeClass) noexcept
    {
        // The link is written into the freed block itself, so the lists need no memory of their
        // own; the smallest class, 16 bytes, has room for a pointer.
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = heads[sizeClass];
        heads[sizeClass] = block;
        ++count;
    }

    void trim() noexcept
    {
        for (FreeBlock*& head : heads) {
            while (head != nullptr) {
                // The link lies inside the block, so it must be read before the block is deleted.
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        count = 0;
    }

    std::size_t count = 0;

private:
    std::array<FreeBlock*, kClassCount> heads {};
};

thread_local FreeLists lists;
// Set once this thread's lists are destroyed: objects that die later (in other thread-local
// or static destructors) give their memory straight back.
thread_local bool listsGone = false;

FreeLists::~FreeLists()
{
    trim();
    // A plain bool has no destructor, so later destructors on this thread can still read it when
    // lists is gone.
    listsGone = true;
}

} // namespace

#ifdef SW_SMALL_BLOCKS_PASS_THROUGH

bool recycles() noexcept
{
    return false;
}

void* allocate(std::size_t size)
{
    return ::operator new(size);
}

void release(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#else

namespace {

std::size_t classOf(std::size_t size)
{
    // Sizes 1 to 16 give class 0, 17 gives 1 and 256 gives 15, the last list. Zero is handled
    // apart because size - 1 would wrap around.
    return size == 0 ? 0 : (size - 1) / kClassStep;
}

} // namespace

bool recycles() noexcept
{
    return true;
}

void* allocate(std::size_t size)
{
    if (size > kLargestPooled) {
        return ::operator new(size);
    }
    return lists.take(classOf(size));
}

void release(void* block, std::size_t size) noexcept
{
    if (block == nullptr) {
        return;
    }
    if (size > kLargestPooled || listsGone) {
        ::operator delete(block);
        return;
    }
    lists.put(block, classOf(size));
}

#endif

void trim() noexcept
{
    if (!listsGone) {
        lists.trim();
    }
}

std::size_t recycledCount() noexcept
{
    return listsGone ? 0 : lists.count;
}

} // namespace sw::SmallBlocks
