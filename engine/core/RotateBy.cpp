#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float durationSec, float degrees)
{
    auto* action = new RotateBy(durationSec, degrees);
    action->autorelease();
    return action;
}

RotateBy::RotateBy(double durationSec, float degrees) : ActionInterval(durationSec), m_delta(degrees) {}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float progress)
{
    m_target->setRotation(m_start + m_delta * progress);
}

} // namespace engine
