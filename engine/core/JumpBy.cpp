/*
 * Adds a parabola to a straight move, measured from the position that `startWithTarget` reads. A
 * jump count below 1 becomes 1.
 */
#include "engine/core/JumpBy.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float durationSec, const Vec2& delta, float height, int jumps)
{
    auto* action = new JumpBy(durationSec, delta, height, jumps);
    action->autorelease();
    return action;
}

JumpBy::JumpBy(double durationSec, const Vec2& delta, float height, int jumps)
    : ActionInterval(durationSec), m_delta(delta), m_height(height), m_jumps(jumps > 0 ? jumps : 1)
{
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float progress)
{
    // At the end fmod would give rounding leftovers, so the landing point is set exactly.
    if (progress >= 1.0f) {
        m_target->setPosition(m_start + m_delta);
        return;
    }
    // With 2 jumps, progress 0.25 gives hop 0.5 and a lift of the full height; at 0.5 hop is back
    // to 0 and the node touches down.
    const float hop = std::fmod(progress * static_cast<float>(m_jumps), 1.0f);
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(m_start.x + m_delta.x * progress, m_start.y + m_delta.y * progress + lift);
}

} // namespace engine
