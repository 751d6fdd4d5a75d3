#pragma once

// LxObject: root of every object of the layout analysis and the workbook writer.
//
// Ownership contract (all Lx classes follow it):
//  1. An object obtained from a constructor (`new LxString(...)`) or from copy() is owned by
//     the caller with a retain count of 1; the caller gives that reference up with release()
//     or autorelease().
//  2. An object returned by a factory (stringWithFormat, stringWithInt, numberWithInt,
//     componentsSeparatedByString, ...) is already autoreleased: the caller does not release
//     it. To keep it beyond the next cleanPool() the caller retains it, and releases it later.
//  3. Containers retain what they store and release it when it leaves or when they die.
//  4. An object embedded by value (a member, a local) is built and destroyed with its holder
//     and must never be released to zero nor put into the pool.
//
// Objects are not thread-safe: one thread at a time uses them. Nothing here reports errors;
// release() on an object that was over-released is undefined, as with any dangling pointer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sw {

class LxGarbager;

class LxObject {
public:
    LxObject();

    // Objects of the analysis come and go by the thousand on every page: their memory is
    // recycled (SmallBlocks) instead of going through the general allocator each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // The virtual operations keep this order in every class.
    virtual ~LxObject();
    // A new object of the same class with the same content, retain count 1, owned by caller.
    virtual LxObject* copy() const;
    virtual LxObject* retain();
    // Subtracts one from the retain count; never deletes.
    virtual void decrementRetainCount();
    // Gives the caller's reference to the shared pool. Autoreleasing an object that is
    // already pooled takes it out of the pool and releases it at once. Returns true when
    // the pool took or gave up the object, false when the retain count was already 0.
    virtual bool autorelease();
    // Gives up one reference; returns true when that deleted the object.
    virtual bool release();
    virtual std::int32_t retainCount() const;
    // Run-time name of the dynamic class, e.g. "sw::LxString".
    virtual std::string typeName() const;
    // Fixed class name text: "LxObject", "LxArray", "LxString", ...
    virtual const char* className() const;
    // Compares name with className() as texts; null equals only null.
    virtual bool isKindOfClass(const char* name) const;
    virtual const char* description();
    // Debug text, kept by the object until the next call.
    virtual const char* descriptionWithIndent(int level);
    // Identity in the root class.
    virtual bool isEqual(const LxObject* other) const;

    // Set once autorelease() has put the object into the pool.
    bool inPool() const { return inPool_; }

    LxObject& operator=(const LxObject&) = delete;

protected:
    // A copy starts a fresh life: count 1, not pooled, no description.
    LxObject(const LxObject&);

    // Stores text as the description and returns it.
    const char* setDescription(std::string_view text);

private:
    friend class LxGarbager;

    std::unique_ptr<char[]> description_; // null until the first description
    std::int32_t retainCount_ = 1;
    bool inPool_ = false;
    bool pooled_ = false; // an entry of the shared pool holds this object right now
};

} // namespace sw
