#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Moves the node in a straight line to a position (parent space) over the duration.
class MoveTo : public ActionInterval
{
public:
    /// Autoreleased.
    static MoveTo* create(float durationSec, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveTo(double durationSec, const Vec2& position);

    Vec2 m_start;
    Vec2 m_end;
};

} // namespace engine
