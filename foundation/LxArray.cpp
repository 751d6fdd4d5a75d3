/*
 * Keeps an ordered list of retained object pointers in a block that starts inside the array object
 * and moves to the heap once the capacity passes the inline slots. Adding calls grow when the
 * block is full and removal calls shrink; both only choose a new capacity, and reallocate moves
 * the pointers. It moves count_ of them, so count_ must be right, and no larger than the new
 * capacity, before the call. Moving storage retains and releases nothing.
 */
#include "foundation/LxArray.h"

#include "foundation/LxNumber.h"
#include "foundation/LxString.h"
#include "foundation/LxTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace sw {

namespace {
constexpr std::int64_t kMaxSlots = 0x1FFFFFFF;
}

LxArray::LxArray()
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray LxArray()\n");
    reallocate(8);
}

LxArray::LxArray(const LxArray& other)
    : LxObject(other)
    , increment_(other.increment_)
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray LxArray()\n");
    // count_ is still 0 here, so this only makes room and moves nothing. A source whose capacity
    // has dropped to 0 gives a copy with 8 slots.
    reallocate(other.capacity_ > 0 ? other.capacity_ : 8);
    for (std::int32_t i = 0; i < other.count_; ++i) {
        storage_[i] = other.storage_[i]->retain();
    }
    count_ = other.count_;
}

LxArray::~LxArray()
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray ~LxArray()\n");
    for (std::int32_t i = 0; i < count_; ++i) {
        storage_[i]->release();
    }
    count_ = 0;
    if (!usesInline()) {
        std::free(storage_);
    }
}

LxArray* LxArray::copy() const
{
    return new LxArray(*this);
}

const char* LxArray::className() const
{
    return "LxArray";
}

const char* LxArray::descriptionWithIndent(int level)
{
    // Four spaces per level. The opening bracket gets no indent because the enclosing array has
    // already written it; at level 0 a single element x gives "(", then "    x", then ")" on three
    // lines.
    const std::string indent(level > 0 ? static_cast<std::size_t>(level) * 4 : 0, ' ');
    std::string text = "(\n";
    for (std::int32_t i = 0; i < count_; ++i) {
        if (i > 0) {
            text += ",\n";
        }
        text += indent;
        text += "    ";
        const char* element = storage_[i]->descriptionWithIndent(level + 1);
        text += element != nullptr ? element : "";
    }
    text += "\n";
    text += indent;
    text += ")";
    return setDescription(text);
}

void LxArray::addObject(LxObject* object)
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray addObject()\n");
    if (object == nullptr) {
        return;
    }
    if (count_ >= capacity_) {
        grow();
    }
    storage_[count_++] = object->retain();
}

void LxArray::addObject(const char* text)
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray addObject()-Char*\n");
    if (text == nullptr || text[0] == '\0') {
        return;
    }
    auto* string = new LxString(text, static_cast<std::int32_t>(std::strlen(text)));
    addObject(string);
    // addObject took its own reference, so dropping the one from new leaves the array as the only
    // owner.
    string->release();
}

void LxArray::addObject(int value)
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray addObject()-Int\n");
    auto* number = new LxNumber(value);
    addObject(number);
    number->release();
}

void LxArray::addObject(std::uint8_t value)
{
    LxTrace::line("14:05:07 [VuZazorarero] LxArray addObject()-Int\n");
    auto* number = new LxNumber(value);
    addObject(number);
    number->release();
}

LxObject* LxArray::objectAtIndex(std::int32_t index) const
{
    if (index < 0 || index >= count_) {
        LxTrace::error("LxArray: Outof range\n");
        return nullptr;
    }
    return storage_[index];
}

LxObject* LxArray::lastObject() const
{
    return count_ > 0 ? storage_[count_ - 1] : nullptr;
}

bool LxArray::removeObjectAtIndex(std::int32_t index)
{
    if (LxTrace::enabled()) {
        LxTrace::formatLine("14:05:07 [DEBUG] removeObjectAtIndex:%ld\n", static_cast<long>(index));
    }
    if (index < 0 || index >= count_) {
        LxTrace::error("LxArray: Outof range\n");
        return false;
    }
    LxObject* removed = storage_[index];
    // The gap is closed and count_ lowered before shrink, which compares and moves by count_.
    std::copy(storage_ + index + 1, storage_ + count_, storage_ + index);
    --count_;
    shrink();
    // Released last: a destructor that changes this array (the pool's, say) finds it whole.
    removed->release();
    return true;
}

void LxArray::addObjectsFromArray(const LxArray* other)
{
    if (other == nullptr || other->count_ == 0) {
        return;
    }
    const std::int32_t adding = other->count_; // other may be this array
    while (static_cast<std::int64_t>(count_) + adding > capacity_) {
        grow();
    }
    for (std::int32_t i = 0; i < adding; ++i) {
        // Storage is read after the growth and count_ changes only after the loop, so an array
        // appended to itself repeats its old elements once.
        storage_[count_ + i] = other->storage_[i]->retain();
    }
    count_ += adding;
}

void LxArray::removeObjectsInArray(const LxArray* other)
{
    if (other == nullptr || other->count_ == 0) {
        return;
    }
    // Matches by pointer, not by content. The set is a copy, so other may be this array and shrink
    // while the loop runs.
    const std::unordered_set<const LxObject*> unwanted(
        other->storage_, other->storage_ + other->count_);
    // Going backwards, a removal shifts only elements already checked.
    for (std::int32_t i = count_ - 1; i >= 0; --i) {
        // Releasing an element can run a destructor that removes more from this array, leaving i
        // past the end.
        if (i < count_ && unwanted.count(storage_[i]) != 0) {
            removeObjectAtIndex(i);
        }
    }
}

void LxArray::grow()
{
    // Computed in 64 bits so that the sum cannot overflow before reallocate checks the limit.
    std::int64_t next = increment_ > 0 ? static_cast<std::int64_t>(capacity_) + increment_
                                       : static_cast<std::int64_t>(capacity_) * 2;
    if (next <= capacity_) {
        next = 8; // an array whose storage went to 0 starts again at the first size
    }
    reallocate(next);
}

void LxArray::shrink()
{
    // Gives back one step at a time. When doubling, 16 slots holding 8 elements drop to 8, then to
    // 4 once 4 remain; at capacity 1 the step is 0 and shrinking stops.
    const std::int32_t step = increment_ > 0 ? increment_ : capacity_ / 2;
    if (step > 0 && capacity_ - count_ >= step) {
        reallocate(capacity_ - step);
    }
}

void LxArray::reallocate(std::int64_t capacity)
{
    if (capacity >= kMaxSlots) {
        LxTrace::fatal("Bogus memory allocation size\n");
    }
    // Between inline sizes only capacity_ changes; coming from the heap, the pointers are copied
    // back before the block is freed.
    if (capacity <= kInlineSlots) {
        if (storage_ != nullptr && !usesInline()) {
            std::copy_n(storage_, count_, inline_);
            std::free(storage_);
        }
        storage_ = inline_;
        capacity_ = static_cast<std::int32_t>(capacity);
        return;
    }
    // The slots are pointers, as the sizeof says.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    const std::size_t bytes = static_cast<std::size_t>(capacity) * sizeof(LxObject*);
    void* moved = nullptr;
    // Inline slots were never allocated, so realloc cannot take them: the first move out needs
    // malloc and a copy.
    if (usesInline()) {
        moved = std::malloc(bytes);
        if (moved != nullptr) {
            std::copy_n(inline_, count_, static_cast<LxObject**>(moved));
        }
    } else {
        // In the copy constructor storage_ is still null here, and realloc then acts as malloc.
        moved = std::realloc(storage_, bytes);
    }
    if (moved == nullptr) {
        LxTrace::fatal("Bogus memory allocation size\n");
    }
    storage_ = static_cast<LxObject**>(moved);
    capacity_ = static_cast<std::int32_t>(capacity);
}

} // namespace sw
