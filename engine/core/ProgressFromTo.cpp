#include "engine/core/ProgressFromTo.h"

#include "engine/core/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float durationSec, float fromPercentage, float toPercentage)
{
    auto* action = new ProgressFromTo(durationSec, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float progress)
{
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(progress >= 1.0f ? m_to : m_from + (m_to - m_from) * progress);
    }
}

} // namespace engine
