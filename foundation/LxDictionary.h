#pragma once

// LxDictionary: a table from LxString keys to objects.
//
// Keys and values are retained (keys are not copied: a key must not change while it is in
// the table). Small tables keep insertion order and are searched from the last entry back;
// the first lookup that finds 32 or more entries sorts them by key (signed byte order) and
// later lookups use binary search, until an insertion makes the table unsorted again.
// Setting a null value removes the key; removing a missing key changes nothing.

#include "foundation/LxObject.h"

#include <cstdint>

namespace sw {

class LxString;

class LxDictionary : public LxObject {
public:
    // Lookups that find at least this many entries sort the table first.
    static constexpr std::int32_t kSortThreshold = 32;

    LxDictionary();
    ~LxDictionary() override;
    // Same entries (retained again), same sorted flag, capacity equal to the count.
    LxDictionary* copy() const override;
    const char* className() const override;
    const char* descriptionWithIndent(int level) override;

    // Stores value under key (both retained); a null value removes the key; a null key is
    // ignored. An existing key keeps its key object and gets the new value.
    void setObject(LxObject* value, LxString* key);
    // The value stored under key (not retained for the caller), or null.
    LxObject* objectForKey(const LxString* key);
    LxObject* objectForKey(const char* key);
    void removeObjectForKey(const LxString* key);

    std::int32_t count() const { return count_; }
    std::int32_t capacity() const { return capacity_; }
    bool isSorted() const { return sorted_; }
    // Entries by position (insertion order while unsorted); null outside the table.
    LxString* keyAtIndex(std::int32_t index) const;
    LxObject* valueAtIndex(std::int32_t index) const;

private:
    struct Entry {
        LxString* key;
        LxObject* value;
    };
    template <typename Key> std::int32_t find(const Key& key);
    template <typename Key> std::int32_t binarySearch(const Key& key) const;

    LxDictionary(const LxDictionary& other);
    void reallocate(std::int64_t capacity);
    void sortEntries();

    Entry* entries_ = nullptr;
    std::int32_t capacity_ = 0;
    std::int32_t count_ = 0;
    bool sorted_ = false;
};

} // namespace sw
