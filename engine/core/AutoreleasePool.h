#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {

/// Collects autoreleased objects and releases them on `drain()`, which the director calls once
/// per frame after drawing. Tests that create objects outside a frame drain it themselves.
class AutoreleasePool
{
public:
    static AutoreleasePool& shared();

    void add(Ref* object) { m_objects.push_back(object); }

    /// Releases every object handed over since the last drain (objects autoreleased while
    /// draining are released too).
    void drain();

    std::size_t pendingCount() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

} // namespace engine
