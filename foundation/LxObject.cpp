/*
 * Implements the reference counting of the Lx classes: an object starts with a count of one,
 * retain() adds to it, and release() deletes the object when it runs out. autorelease() passes the
 * caller's reference to the shared pool instead. Debug text is built by descriptionWithIndent()
 * and kept in the object by setDescription().
 */
#include "foundation/LxObject.h"

#include "foundation/LxGarbager.h"
#include "foundation/LxTrace.h"
#include "foundation/SmallBlocks.h"

#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace sw {

void* LxObject::operator new(std::size_t size)
{
    return SmallBlocks::allocate(size);
}

// Through the virtual destructor, size is that of the object's dynamic class, so SmallBlocks gets
// back the same size that operator new asked for.
void LxObject::operator delete(void* block, std::size_t size) noexcept
{
    SmallBlocks::release(block, size);
}

LxObject::LxObject()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxObject LxObject()\n");
}

LxObject::LxObject(const LxObject&)
    : LxObject()
{
}

LxObject::~LxObject()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxObject ~LxObject()\n");
    retainCount_ = 0;
    inPool_ = false;
    description_.reset();
}

LxObject* LxObject::copy() const
{
    return new LxObject();
}

LxObject* LxObject::retain()
{
    ++retainCount_;
    return this;
}

void LxObject::decrementRetainCount()
{
    --retainCount_;
}

bool LxObject::autorelease()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxObject - autorelease\n");
    return LxGarbager::ShareGarbager()->autoreleaseObject(this);
}

bool LxObject::release()
{
    LxTrace::line("14:05:06 [VuZazorarero] LxObject - release\n");
    --retainCount_;
    if (retainCount_ > 0) {
        return false;
    }
    LxTrace::line("14:05:06 [VuZazorarero] LxObject - delete\n");
    // A count of 2 drops to 1 and returns above; a count of 1 drops to 0 and ends here. No member
    // may be touched after this.
    delete this;
    return true;
}

std::int32_t LxObject::retainCount() const
{
    return retainCount_;
}

std::string LxObject::typeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

const char* LxObject::className() const
{
    return "LxObject";
}

bool LxObject::isKindOfClass(const char* name) const
{
    const char* own = className();
    if (name == nullptr || own == nullptr) {
        return name == own;
    }
    return std::strcmp(name, own) == 0;
}

const char* LxObject::description()
{
    return descriptionWithIndent(0);
}

const char* LxObject::descriptionWithIndent(int level)
{
    std::string text(level > 0 ? static_cast<std::size_t>(level) * 4 : 0, ' ');
    text += "null";
    return setDescription(text);
}

bool LxObject::isEqual(const LxObject* other) const
{
    return other == this;
}

// The old buffer is freed before the bytes are copied, so text must not point into the current
// description. Pointers from earlier calls end here too.
const char* LxObject::setDescription(std::string_view text)
{
    description_ = std::make_unique_for_overwrite<char[]>(text.size() + 1);
    std::memcpy(description_.get(), text.data(), text.size());
    description_[text.size()] = '\0';
    return description_.get();
}

} // namespace sw
