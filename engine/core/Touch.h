#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// One finger (or the mouse) on the screen, in design points (800 × 480, origin bottom-left).
class Touch
{
public:
    Touch() = default;
    Touch(int id, const Vec2& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location)
    {
    }

    int getId() const { return m_id; }
    /// Where the finger is now.
    const Vec2& getLocation() const { return m_location; }
    /// Where it was at the previous event of this touch.
    const Vec2& getPreviousLocation() const { return m_previous; }
    /// Where it went down.
    const Vec2& getStartLocation() const { return m_start; }

    void moveTo(const Vec2& location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

} // namespace engine
