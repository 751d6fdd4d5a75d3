/*
 * Holds objects whose release is put off until cleanPool() or the pool's end. autoreleaseObject()
 * hands the caller's reference to an LxArray, and the pooled_ flag on the object records
 * membership, so asking for it needs no search. Entries leave through removeEntryAt(), which keeps
 * flag and array in step. The shared pool is created on first use, and ShareGarbager() asserts
 * that the calling thread is the owner when one is set.
 */
#include "foundation/LxGarbager.h"

#include "foundation/LxArray.h"
#include "foundation/LxTrace.h"

#include <atomic>
#include <cassert>

namespace sw {

namespace {
LxGarbager* gShared = nullptr;
std::atomic<std::thread::id> gOwner {};
} // namespace

std::thread::id LxGarbager::ownerThread()
{
    return gOwner.load(std::memory_order_relaxed);
}

void LxGarbager::setOwnerThread(std::thread::id thread)
{
    gOwner.store(thread, std::memory_order_relaxed);
}

LxGarbager* LxGarbager::ShareGarbager()
{
    assert((ownerThread() == std::thread::id() || ownerThread() == std::this_thread::get_id())
        && "the pool belongs to another thread's LxPoolScope");
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager ShareGarbager\n");
    if (gShared == nullptr) {
        gShared = new LxGarbager();
    }
    return gShared;
}

void LxGarbager::destroyShared()
{
    // Objects released while the pool dies may still autorelease into it, so the shared
    // reference is cleared only afterwards.
    delete gShared;
    gShared = nullptr;
}

LxGarbager::LxGarbager()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager LxGarbager\n");
    objects_ = new LxArray();
}

LxGarbager::~LxGarbager()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager ~LxGarbager\n");
    while (objects_->count() > 0) {
        // Taken from the end, so no pointers shift and entries added by a destructor are met next.
        removeEntryAt(objects_->count() - 1);
    }
    objects_->release();
}

bool LxGarbager::autoreleaseObject(LxObject* object)
{
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager - addObject\n");
    // A second call takes the pending entry out and so drops the pool's reference now: a count of
    // 2 is still 2 after the first call and 1 after the second.
    if (object->pooled_) {
        // Rare: an object autoreleased twice before a clean. Its index is only needed here.
        for (std::int32_t i = objects_->count() - 1; i >= 0; --i) {
            if (objects_->objectAtIndex(i) == object) {
                removeEntryAt(i);
                break;
            }
        }
        LxTrace::line("14:05:06 [VuZazorarero] LxGarbager - removeObject\n");
        return true;
    }
    if (object->retainCount_ <= 0) {
        return false;
    }
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager - addObject\n");
    object->inPool_ = true;
    object->pooled_ = true;
    // The array retains before the release below: a count of 1 goes to 2 and back to 1. The other
    // way round, the last reference would be gone before the array took its own.
    objects_->addObject(object);
    object->release();
    return true;
}

void LxGarbager::removeEntryAt(std::int32_t index)
{
    // Cleared first, since the removal may destroy the object.
    objects_->objectAtIndex(index)->pooled_ = false;
    objects_->removeObjectAtIndex(index);
}

bool LxGarbager::removeAllObjects()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager - removeAllObjects\n");
    if (objects_->count() == 0) {
        return false;
    }
    // Releasing may autorelease further objects; they are appended and released here too.
    while (objects_->count() > 0) {
        removeEntryAt(objects_->count() - 1);
    }
    return true;
}

std::int32_t LxGarbager::count() const
{
    return objects_->count();
}

bool LxGarbager::contains(const LxObject* object) const
{
    return object != nullptr && object->pooled_;
}

bool cleanPool()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxGarbager - clean ------------------------>\n");
    return LxGarbager::ShareGarbager()->removeAllObjects();
}

} // namespace sw
