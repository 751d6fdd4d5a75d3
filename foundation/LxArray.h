#pragma once

// LxArray: an ordered array of object references.
//
// The array retains what it stores and releases an element when it is removed or when the
// array dies (from the first element to the last). copy() makes a new array with the same
// elements, retained again; the elements are not copied.
//
// Storage starts at 8 slots, grows by `increment` (or doubles while the increment is 0) and
// gives memory back after removals. That capacity is what capacity() reports; up to
// kInlineSlots of it live inside the array object, so the many small arrays of a page's
// analysis never allocate storage, and their growing and shrinking below that size moves
// nothing. Out-of-range reads write "LxArray: Outof range" to the
// error channel and return null. A storage size of 0x1FFFFFFF slots or more is not allocated:
// the process ends with "Bogus memory allocation size".

#include "foundation/LxObject.h"

#include <algorithm>
#include <cstdint>

namespace sw {

class LxArray : public LxObject {
public:
    LxArray();
    ~LxArray() override;
    LxArray* copy() const override;
    const char* className() const override;
    const char* descriptionWithIndent(int level) override;

    // Retains and appends object; null is ignored.
    void addObject(LxObject* object);
    // Appends a new LxString holding text (the array holds its only reference); null or
    // empty text adds nothing.
    void addObject(const char* text);
    // Appends a new LxNumber (the array holds its only reference).
    void addObject(int value);
    void addObject(std::uint8_t value);

    // The element at index (not retained for the caller), or null outside the array.
    LxObject* objectAtIndex(std::int32_t index) const;
    // The last element, or null when empty.
    LxObject* lastObject() const;
    std::int32_t count() const { return count_; }

    // Releases the element at index and closes the gap. Out of range: error line, false.
    bool removeObjectAtIndex(std::int32_t index);
    // Appends (and retains) every element of other, in order.
    void addObjectsFromArray(const LxArray* other);
    // Removes (and releases) every element that is one of other's elements.
    void removeObjectsInArray(const LxArray* other);

    // Puts the elements in the order less gives, equal ones in the order they had
    // (std::stable_sort); the array holds the same objects, so none is retained or released
    // and the storage stays as it is.
    template <typename Less> void sortStable(Less less)
    {
        std::stable_sort(storage_, storage_ + count_, less);
    }

    std::int32_t capacity() const { return capacity_; }
    std::int32_t increment() const { return increment_; }
    // Growth step in slots; 0 or less means doubling.
    void setIncrement(std::int32_t increment) { increment_ = increment; }

private:
    LxArray(const LxArray& other);

    void grow();
    void shrink();
    void reallocate(std::int64_t capacity);

    static constexpr std::int32_t kInlineSlots = 8;

    bool usesInline() const { return storage_ == inline_; }

    LxObject* inline_[kInlineSlots];
    LxObject** storage_ = nullptr;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
    std::int32_t increment_ = 0;
};

} // namespace sw
