/*
 * Interpolates linearly between two fixed percentages, whatever the timer showed before, and
 * writes the result through the timer's clamping setter.
 */
#include "engine/core/ProgressFromTo.h"

#include "engine/core/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float durationSec, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo(durationSec, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float progress)
{
    if (m_timer && static_cast<Node*>(m_timer) == m_target) {
        // Progress 1 assigns the end value itself, free of rounding; from 20 to 80, progress 0.5
        // gives 50.
        m_timer->setPercentage(progress >= 1.0f ? m_to : m_from + (m_to - m_from) * progress);
    }
}

} // namespace engine
