/*
 * Scales the time handed to the inner action and finishes when that one does; a factor of 0 or
 * less leaves it unstepped.
 */
#include "engine/core/Speed.h"

namespace engine {

Speed* Speed::create(Action* action, float factor)
{
    if (!action) {
        return nullptr;
    }
    auto* speed = new Speed(action, factor);
    speed->autorelease();
    return speed;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop()
{
    if (m_inner->getTarget()) {
        m_inner->stop();
    }
    Action::stop();
}

double Speed::step(double dtSec)
{
    if (m_speed <= 0) {
        return 0;
    }
    const double left = m_inner->step(dtSec * m_speed);
    if (!m_target || !m_inner->isDone()) {
        return 0;
    }
    m_done = true;
    // Back to unscaled time: at factor 2, 0.4 s left of the inner time is 0.2 s here.
    return left / m_speed;
}

} // namespace engine
