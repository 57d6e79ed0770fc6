#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref* Ref::autorelease()
{
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    // A release may destroy an object whose destructor autoreleases others; keep going until
    // nothing is left, reusing both buffers so a steady frame allocates nothing.
    while (!m_objects.empty()) {
        m_draining.swap(m_objects);
        for (Ref* object : m_draining) {
            object->release();
        }
        m_draining.clear();
    }
}

} // namespace engine
