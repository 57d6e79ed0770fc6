#pragma once

#include "engine/core/SmallObjectPool.h"

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Base of every engine object that is shared by reference count.
/// A new object starts with one reference owned by its creator. `autorelease()` hands that
/// reference to the autorelease pool, which releases it after the current frame is drawn:
/// this is what every `create()` returns, so an object nobody retained by then is destroyed.
class Ref
{
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain()
    {
        assert(m_referenceCount > 0);
        ++m_referenceCount;
    }

    /// Drops one reference; the object deletes itself when the last one goes.
    void release()
    {
        assert(m_referenceCount > 0);
        if (--m_referenceCount == 0) {
            delete this;
        }
    }

    /// Hands one reference to the current autorelease pool. Returns this object.
    Ref* autorelease();

    std::uint32_t referenceCount() const { return m_referenceCount; }

    /// Engine objects come from the small-object pool; the sized delete receives the size of
    /// the object's own class, since the destructor is virtual.
    static void* operator new(std::size_t size) { return SmallObjectPool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::deallocate(p, size); }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    std::uint32_t m_referenceCount = 1;
};

} // namespace engine
