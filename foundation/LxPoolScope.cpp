/*
 * Counts the living scopes so that the first one claims the shared pool for its thread and the
 * last one destroys it, while each scope cleans the pool when it ends.
 */
#include "foundation/LxPoolScope.h"

#include "foundation/LxGarbager.h"
#include "foundation/SmallBlocks.h"

#include <atomic>
#include <cassert>

namespace sw {

namespace {
std::atomic<int> gDepth {0}; // scopes alive
}

LxPoolScope::LxPoolScope()
    : thread_(std::this_thread::get_id())
{
    if (gDepth.fetch_add(1) == 0) {
        LxGarbager::setOwnerThread(thread_);
    }
    assert(LxGarbager::ownerThread() == thread_ && "the pool belongs to another thread");
}

LxPoolScope::~LxPoolScope()
{
    clean();
    // fetch_sub returns the count before the subtraction, so 1 means that this was the last scope.
    if (gDepth.fetch_sub(1) == 1) {
        LxGarbager::destroyShared();
        LxGarbager::setOwnerThread({});
    }
    SmallBlocks::trim(); // the job's objects are gone: their recycled memory goes back too
}

void LxPoolScope::clean()
{
    assert(std::this_thread::get_id() == thread_ && "a pool scope is used on its own thread");
    cleanPool();
}

} // namespace sw
