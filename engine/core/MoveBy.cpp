/*
 * Moves a node by an offset, measured from the position saved at each start.
 */
#include "engine/core/MoveBy.h"

#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float durationSec, const Vec2& delta)
{
    auto* action = new MoveBy(durationSec, delta);
    action->autorelease();
    return action;
}

MoveBy::MoveBy(double durationSec, const Vec2& delta) : ActionInterval(durationSec), m_delta(delta) {}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float progress)
{
    // Computed from the start, not added up: from x 10 with delta 20, progress 0.5 gives 20.
    m_target->setPosition(m_start + m_delta * progress);
}

} // namespace engine
