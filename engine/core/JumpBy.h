#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Moves the node by a distance in a number of parabolic hops of the given height.
class JumpBy : public ActionInterval
{
public:
    /// Autoreleased.
    static JumpBy* create(float durationSec, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    JumpBy(double durationSec, const Vec2& delta, float height, int jumps);

    Vec2 m_start;
    Vec2 m_delta;
    float m_height;
    int m_jumps;
};

} // namespace engine
