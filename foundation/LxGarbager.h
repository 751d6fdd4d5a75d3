#pragma once

// LxGarbager: the process-wide autorelease pool.
//
// The pool holds one reference to each autoreleased object, in the order they were pooled.
// cleanPool() releases them all, the last pooled first. The conversion engine cleans the pool
// after every page and at the end of a job, so nothing autoreleased survives a page unless
// somebody retained it.
//
// There is one pool, created by the first ShareGarbager() and destroyed by destroyShared().
// In the engine its owner is an LxPoolScope (one per conversion job), which cleans it and
// destroys it at the job's end; tests and benches without a job clean it themselves. It is
// not thread-safe: while a scope owns it, only the scope's thread may use it (asserted).
//
// Finding an object in the pool takes constant time (each object knows whether an entry of
// the pool holds it); entries stay in an LxArray so release order and traces are those of a
// plain array.

#include <cstdint>
#include <thread>

namespace sw {

class LxArray;
class LxObject;

class LxGarbager {
public:
    // The shared pool, created on the first call.
    static LxGarbager* ShareGarbager();

    // Destroys the shared pool, releasing its entries from the last to the first. A later
    // ShareGarbager() starts a new pool.
    static void destroyShared();

    // Releases every entry, the last pooled first; false when the pool was already empty.
    bool removeAllObjects();

    // Number of entries and whether object is one of them (for checks and tests).
    std::int32_t count() const;
    bool contains(const LxObject* object) const;

    // The thread that owns the pool (set by LxPoolScope; none: any thread, one at a time).
    static std::thread::id ownerThread();
    static void setOwnerThread(std::thread::id thread);

    LxGarbager(const LxGarbager&) = delete;
    LxGarbager& operator=(const LxGarbager&) = delete;

private:
    friend class LxObject;

    LxGarbager();
    ~LxGarbager();

    // The pool's half of LxObject::autorelease().
    bool autoreleaseObject(LxObject* object);
    // Removes the entry at index, which releases its object.
    void removeEntryAt(std::int32_t index);

    LxArray* objects_;
};

// The "clean" step: trace line, then removeAllObjects() on the shared pool.
bool cleanPool();

} // namespace sw
