/*
 * Maps string keys to retained objects in one growable array of pointer pairs, holding each key
 * once. Insertions append and clear the sorted flag. Lookups go through find(), which scans a
 * small unsorted table but sorts one that has reached kSortThreshold and then searches it by
 * halves. Because a lookup can reorder the entries, a position used with keyAtIndex() or
 * valueAtIndex() holds only until the next lookup, insertion or removal.
 */
#include "foundation/LxDictionary.h"

#include "foundation/LxString.h"
#include "foundation/LxTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sw {

namespace {

constexpr std::int64_t kMaxEntries = 0x1FFFFFFF;

int compareKey(const LxString* entryKey, const LxString* key)
{
    return entryKey->compare(key);
}
// Must order keys exactly as LxString::compare() does: sortEntries() sorts with that, and a lookup
// by C string then halves the same order.
int compareKey(const LxString* entryKey, const char* key)
{
    return entryKey->compareCString(key);
}

} // namespace

LxDictionary::LxDictionary() = default;

// The copy is shallow: both tables point to the same keys and values, each with its own reference.
LxDictionary::LxDictionary(const LxDictionary& other)
    : LxObject(other)
    , sorted_(other.sorted_)
{
    // entries_ is still null, so realloc acts as a plain allocation. With no spare slot, the next
    // new key doubles the copy, say from 5 slots to 10.
    reallocate(other.count_);
    for (std::int32_t i = 0; i < other.count_; ++i) {
        entries_[i].key = static_cast<LxString*>(other.entries_[i].key->retain());
        entries_[i].value = other.entries_[i].value->retain();
    }
    count_ = other.count_;
}

LxDictionary::~LxDictionary()
{
    LxTrace::line("14:05:07 [VuZazorarero] LxDictionary ~LxDictionary()\n");
    for (std::int32_t i = 0; i < count_; ++i) {
        entries_[i].key->release();
        entries_[i].value->release();
    }
    count_ = 0;
    std::free(entries_);
}

LxDictionary* LxDictionary::copy() const
{
    return new LxDictionary(*this);
}

const char* LxDictionary::className() const
{
    return "LxDictionary";
}

const char* LxDictionary::descriptionWithIndent(int level)
{
    const std::string indent(level > 0 ? static_cast<std::size_t>(level) * 4 : 0, ' ');
    std::string text = "{\n";
    for (std::int32_t i = 0; i < count_; ++i) {
        text += indent;
        text += "    ";
        text += entries_[i].key->view();
        text += " = ";
        const char* value = entries_[i].value->descriptionWithIndent(level + 1);
        text += value != nullptr ? value : "";
        text += ";\n";
    }
    text += indent;
    text += "}";
    return setDescription(text);
}

void LxDictionary::setObject(LxObject* value, LxString* key)
{
    if (key == nullptr) {
        return;
    }
    if (value == nullptr) {
        removeObjectForKey(key);
        return;
    }
    const std::int32_t at = find(key);
    if (at >= 0) {
        // Retained before the old value goes: it may be the same object.
        value->retain();
        entries_[at].value->release();
        entries_[at].value = value;
        return;
    }
    if (count_ == capacity_) {
        // Widened to 64 bits so that the doubling cannot overflow before reallocate() checks it:
        // 268435456 slots would become 536870912, which is over the limit.
        reallocate(capacity_ == 0 ? 8 : static_cast<std::int64_t>(capacity_) * 2);
    }
    entries_[count_].key = static_cast<LxString*>(key->retain());
    entries_[count_].value = value->retain();
    ++count_;
    // The appended key may be out of order. From the threshold on, the next lookup sorts again,
    // and that includes the one setObject() itself makes.
    sorted_ = false;
}

LxObject* LxDictionary::objectForKey(const LxString* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const std::int32_t at = find(key);
    return at >= 0 ? entries_[at].value : nullptr;
}

LxObject* LxDictionary::objectForKey(const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const std::int32_t at = find(key);
    return at >= 0 ? entries_[at].value : nullptr;
}

void LxDictionary::removeObjectForKey(const LxString* key)
{
    if (key == nullptr || count_ == 0) {
        return;
    }
    std::int32_t at = -1;
    if (sorted_) {
        at = binarySearch(key);
    } else {
        for (std::int32_t i = 0; i < count_; ++i) {
            if (key->compare(entries_[i].key) == 0) {
                at = i;
                break;
            }
        }
    }
    if (at < 0) {
        return;
    }
    // Kept aside so that the releases come last, when the table no longer lists the entry: either
    // may delete its object, and key may be the stored key itself.
    const Entry removed = entries_[at];
    // A sorted table must close the gap in order for binarySearch(). An unsorted one is scanned
    // whole, so its last entry can fill the gap without shifting the others.
    if (sorted_) {
        std::memmove(entries_ + at, entries_ + at + 1,
            static_cast<std::size_t>(count_ - at - 1) * sizeof(Entry));
    } else {
        entries_[at] = entries_[count_ - 1];
    }
    --count_;
    removed.key->release();
    removed.value->release();
}

LxString* LxDictionary::keyAtIndex(std::int32_t index) const
{
    return index >= 0 && index < count_ ? entries_[index].key : nullptr;
}

LxObject* LxDictionary::valueAtIndex(std::int32_t index) const
{
    return index >= 0 && index < count_ ? entries_[index].value : nullptr;
}

template <typename Key> std::int32_t LxDictionary::find(const Key& key)
{
    if (!sorted_ && count_ >= kSortThreshold) {
        sortEntries();
    }
    if (sorted_) {
        return binarySearch(key);
    }
    for (std::int32_t i = count_ - 1; i >= 0; --i) {
        if (compareKey(entries_[i].key, key) == 0) {
            return i;
        }
    }
    return -1;
}

// Needs entries sorted by key. With 32 entries the first probe is position 15, and a larger key
// there leaves 0 to 14. An empty table starts with high at -1 and gives -1.
template <typename Key> std::int32_t LxDictionary::binarySearch(const Key& key) const
{
    std::int32_t low = 0;
    std::int32_t high = count_ - 1;
    while (low <= high) {
        const std::int32_t middle = low + (high - low) / 2;
        const int order = compareKey(entries_[middle].key, key);
        if (order == 0) {
            return middle;
        }
        if (order > 0) {
            high = middle - 1; // the searched key is smaller
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

void LxDictionary::sortEntries()
{
    // Only the pointer pairs move, so no reference count changes. Equal keys do not arise, since
    // setObject() replaces the value of a key it finds.
    std::sort(entries_, entries_ + count_,
        [](const Entry& a, const Entry& b) { return a.key->compare(b.key) < 0; });
    sorted_ = true;
}

void LxDictionary::reallocate(std::int64_t capacity)
{
    if (capacity >= kMaxEntries) {
        LxTrace::fatal("Bogus memory allocation size\n");
    }
    // An empty table frees its array instead of asking realloc for zero bytes. Copying an empty
    // dictionary comes this way, and its first insertion then allocates 8 slots.
    if (capacity == 0) {
        std::free(entries_);
        entries_ = nullptr;
        capacity_ = 0;
        return;
    }
    void* grown = std::realloc(entries_, static_cast<std::size_t>(capacity) * sizeof(Entry));
    if (grown == nullptr) {
        LxTrace::fatal("Bogus memory allocation size\n");
    }
    entries_ = static_cast<Entry*>(grown);
    capacity_ = static_cast<std::int32_t>(capacity);
}

} // namespace sw
