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
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) {
        m_start = timer->getPercentage();
    }
}

void ProgressTo::update(float progress)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(progress >= 1.0f ? m_end : m_start + (m_end - m_start) * progress);
    }
}

} // namespace engine
