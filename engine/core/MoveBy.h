#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Moves the node by a distance from where it stands when the action starts.
class MoveBy : public ActionInterval
{
public:
    /// Autoreleased.
    static MoveBy* create(float durationSec, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    MoveBy(double durationSec, const Vec2& delta);

    Vec2 m_start;
    Vec2 m_delta;
};

} // namespace engine
