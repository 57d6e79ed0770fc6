/*
 * Plays the inner action m_times times in a row, passing the time one round leaves over into the
 * next within the same step.
 */
#include "engine/core/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        return nullptr;
    }
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * times), m_inner(action), m_times(times)
{
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_count = 0;
    m_innerRunning = false;
    // With zero times the inner action is never started, and the first step is done at once,
    // handing back its whole dt.
    if (m_times > 0) {
        m_inner->startWithTarget(target);
        m_innerRunning = true;
    }
}

void Repeat::stop()
{
    if (m_innerRunning) {
        m_inner->stop();
        m_innerRunning = false;
    }
    FiniteTimeAction::stop();
}

double Repeat::step(double dtSec)
{
    double left = dtSec;
    while (m_count < m_times) {
        left = m_inner->step(left);
        // The inner step can leave this action without a target; return before stopping or
        // restarting the inner action on it.
        if (!m_target) {
            return 0;
        }
        if (!m_inner->isDone()) {
            return 0;
        }
        m_inner->stop();
        m_innerRunning = false;
        ++m_count;
        if (m_count < m_times) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
    }
    m_done = true;
    return left;
}

} // namespace engine
