/*
 * Reads the timer's percentage when the run starts and moves it linearly from there to the target
 * value.
 */
#include "engine/core/ProgressTo.h"

#include "engine/core/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float durationSec, float percentage)
{
    auto* action = new ProgressTo(durationSec, percentage);
    action->autorelease();
    return action;
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
    if (m_timer) {
        m_start = m_timer->getPercentage();
    }
}

void ProgressTo::update(float progress)
{
    if (m_timer && static_cast<Node*>(m_timer) == m_target) {
        // Progress 1 lands on m_end exactly; before that, a run from 40 to 100 stands at 55 when
        // progress is 0.25.
        m_timer->setPercentage(progress >= 1.0f ? m_end : m_start + (m_end - m_start) * progress);
    }
}

} // namespace engine
