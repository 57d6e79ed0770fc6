/*
 * Interpolates the node's rotation from its angle at start to m_end, along a delta folded into
 * -180 to 180 degrees.
 */
#include "engine/core/RotateTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float durationSec, float degrees)
{
    auto* action = new RotateTo(durationSec, degrees);
    action->autorelease();
    return action;
}

RotateTo::RotateTo(double durationSec, float degrees) : ActionInterval(durationSec), m_end(degrees) {}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes +20.
    float delta = std::fmod(m_end - m_start, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta < -180.0f) {
        delta += 360.0f;
    }
    m_delta = delta;
}

void RotateTo::update(float progress)
{
    // Sets m_end itself, because start plus delta may be a whole turn off: 370 instead of 10.
    if (progress >= 1.0f) {
        m_target->setRotation(m_end);
        return;
    }
    m_target->setRotation(m_start + m_delta * progress);
}

} // namespace engine
