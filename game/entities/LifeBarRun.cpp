#include "game/entities/LifeBarRun.h"

#include "engine/core/ProgressTimer.h"

LifeBarRun* LifeBarRun::create(float durationSec, float fromPercentage, float toPercentage)
{
    auto* run = new LifeBarRun(durationSec, fromPercentage, toPercentage);
    run->autorelease();
    return run;
}

void LifeBarRun::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<engine::ProgressTimer*>(target);
}

double LifeBarRun::step(double dtSec)
{
    const double left = ActionInterval::step(dtSec);
    if (m_retiring) {
        m_done = true;
    }
    return left;
}

void LifeBarRun::update(float progress)
{
    // The same values as a progress run from m_from to m_to.
    if (m_timer && static_cast<engine::Node*>(m_timer) == m_target) {
        m_timer->setPercentage(progress >= 1.0f ? m_to : m_from + (m_to - m_from) * progress);
    }
}
