#pragma once

// LxRef<T>: holds one reference to an LxObject and gives it up when it goes.
//
// The way in says where the reference comes from:
//   LxRef<LxString>::adopt(new LxString("a"))          takes over the constructor's reference
//   LxRef<LxString>::retain(LxString::stringWithInt(3)) retains a factory result (or any
//                                                        borrowed object) to keep it past a
//                                                        clean of the pool
// take() hands the reference back to the caller without releasing it. Copies retain, moves
// transfer. Like the objects themselves, an LxRef is for one thread.

#include "foundation/LxObject.h"

#include <type_traits>
#include <utility>

namespace sw {

template <typename T> class LxRef {
    static_assert(std::is_base_of_v<LxObject, T>, "LxRef holds LxObject-derived objects");

public:
    LxRef() = default;
    ~LxRef() { reset(); }

    static LxRef adopt(T* owned)
    {
        LxRef ref;
        ref.object_ = owned;
        return ref;
    }
    static LxRef retain(T* borrowed)
    {
        LxRef ref;
        if (borrowed != nullptr) {
            borrowed->retain();
        }
        ref.object_ = borrowed;
        return ref;
    }

    LxRef(const LxRef& other)
        : object_(other.object_)
    {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    LxRef(LxRef&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    LxRef& operator=(LxRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }

    // Releases the held reference (if any) and holds nothing.
    void reset()
    {
        if (T* held = std::exchange(object_, nullptr)) {
            held->release();
        }
    }
    // Gives the held reference to the caller, who must release or autorelease it.
    [[nodiscard]] T* take() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace sw
