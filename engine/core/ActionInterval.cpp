/*
 * Adds up step time and turns it into progress for update(), while two helpers predict quiet steps
 * and later replay them.
 */
#include "engine/core/ActionInterval.h"

#include "engine/core/Timing.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0;
}

double ActionInterval::step(double dtSec)
{
    m_elapsed += dtSec;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        m_done = true;
        update(1.0f);
        // With a duration of 1.5, reaching 1.6 hands back 0.1; ending just short, within the
        // epsilon, hands back 0.
        const double left = m_elapsed - m_duration;
        m_elapsed = m_duration;
        return left > 0 ? left : 0;
    }
    if (m_elapsed + kTimeEpsilon < m_quietBefore) {
        return 0;
    }
    update(static_cast<float>(m_elapsed / m_duration));
    return 0;
}

std::uint32_t ActionInterval::stepsThatOnlyCountTime(double dtSec, double quietBefore) const
{
    constexpr std::uint32_t kMostAtOnce = 4096;
    if (m_done || !m_target) {
        return 0;
    }
    double elapsed = m_elapsed;
    std::uint32_t count = 0;
    while (count < kMostAtOnce) {
        elapsed += dtSec;
        const double due = elapsed + kTimeEpsilon;
        if (due >= m_duration || !(due < quietBefore)) {
            break;
        }
        ++count;
    }
    return count;
}

void ActionInterval::countSkippedSteps(std::uint32_t count, double dtSec)
{
    // Added one at a time, since a single count * dtSec could round differently from the sums
    // step() makes.
    for (std::uint32_t i = 0; i < count; ++i) {
        m_elapsed += dtSec;
    }
}

} // namespace engine
