#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(float durationSec, float degrees)
{
    auto* action = new RotateBy(durationSec, degrees);
    action->autorelease();
    return action;
}

RotateBy::RotateBy(double durationSec, float degrees) : RotateTo(durationSec, 0), m_by(degrees) {}

void RotateBy::startWithTarget(Node* target)
{
    // Not the short way round: the angle is turned as given.
    RotateTo::startWithTarget(target);
    m_delta = m_by;
    m_end = m_start + m_by;
}

} // namespace engine
