/*
 * Moves a node from the position saved at the start to a fixed end point.
 */
#include "engine/core/MoveTo.h"

#include "engine/core/Node.h"

namespace engine {

MoveTo* MoveTo::create(float durationSec, const Vec2& position)
{
    auto* action = new MoveTo(durationSec, position);
    action->autorelease();
    return action;
}

MoveTo::MoveTo(double durationSec, const Vec2& position) : ActionInterval(durationSec), m_end(position) {}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float progress)
{
    // Sets the end point itself, since the float sum below could miss it slightly, and stops any
    // overshoot.
    if (progress >= 1.0f) {
        m_target->setPosition(m_end);
        return;
    }
    m_target->setPosition(m_start + (m_end - m_start) * progress);
}

} // namespace engine
