/*
 * Moves a progress bar from one percentage to another, either as a plain run or as one that also
 * calls a function when its time is up. A plain run leaves its timing to the base class; the other
 * counts its own time, so the call still comes on time after the run has stopped drawing. Retiring
 * takes effect in the next step, once that step's value is written.
 */
#include "game/entities/LifeBarRun.h"

#include "engine/core/ProgressTimer.h"
#include "engine/core/Timing.h"

#include <limits>

LifeBarRun* LifeBarRun::create(float durationSec, float fromPercentage, float toPercentage,
                               engine::ProgressTimer* bar)
{
    auto* run = new LifeBarRun(durationSec, fromPercentage, toPercentage);
    run->m_bar = bar;
    run->autorelease();
    return run;
}

LifeBarRun* LifeBarRun::createGreen(float durationSec, float fromPercentage, float toPercentage,
                                    engine::ProgressTimer* bar, engine::Node* owner, TimeUp timeUp,
                                    int percent)
{
    LifeBarRun* run = create(durationSec, fromPercentage, toPercentage, bar);
    run->m_owner = owner;
    run->m_timeUp = timeUp;
    run->m_redPercent = percent;
    return run;
}

void LifeBarRun::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    // The known bar spares the cast; on a target that is no progress timer this stays null and
    // update writes nothing.
    m_timer = m_bar && target == static_cast<engine::Node*>(m_bar)
                  ? m_bar
                  : dynamic_cast<engine::ProgressTimer*>(target);
}

double LifeBarRun::step(double dtSec)
{
    if (!m_timeUp) {
        const double left = ActionInterval::step(dtSec);
        if (m_retiring) {
            m_done = true;
        }
        return left;
    }
    m_elapsed += dtSec;
    const bool ends = m_elapsed + engine::kTimeEpsilon >= m_duration;
    if (ends) {
        // The red trail first, as the wait that started it stepped before the green run did.
        m_timeUp(m_owner, m_target, m_redPercent);
    }
    // A retired run writes one last value here, then only counts time.
    if (m_showing) {
        update(ends ? 1.0f : static_cast<float>(m_elapsed / m_duration));
        m_showing = !m_retiring;
    }
    if (!ends) {
        return 0;
    }
    m_done = true;
    // With a duration of 0.1 s and steps of 0.06 s, the second step reaches 0.12 s and returns the
    // 0.02 s left over.
    const double left = m_elapsed - m_duration;
    m_elapsed = m_duration;
    return left > 0 ? left : 0;
}

std::uint32_t LifeBarRun::quietSteps(double dtSec) const
{
    // A retired green run only waits for its red trail.
    return m_timeUp && !m_showing ? stepsThatOnlyCountTime(dtSec, std::numeric_limits<double>::infinity())
                                  : 0;
}

void LifeBarRun::skipQuietSteps(std::uint32_t count, double dtSec)
{
    countSkippedSteps(count, dtSec);
}

void LifeBarRun::update(float progress)
{
    // The same values as a progress run from m_from to m_to.
    if (m_timer && static_cast<engine::Node*>(m_timer) == m_target) {
        // The end value is set outright, free of rounding; halfway from 100 to 60 gives 80.
        m_timer->setPercentage(progress >= 1.0f ? m_to : m_from + (m_to - m_from) * progress);
    }
}
