#include "engine/core/DelayTime.h"

#include "engine/core/Timing.h"

namespace engine {

DelayTime* DelayTime::create(float durationSec)
{
    auto* action = new DelayTime(durationSec);
    action->autorelease();
    return action;
}

std::uint32_t DelayTime::quietSteps(double dtSec) const
{
    // Every step before the last only counts time; worked out with the sums step() makes.
    constexpr std::uint32_t kMostAtOnce = 4096;
    if (m_done || !m_target) {
        return 0;
    }
    double elapsed = m_elapsed;
    std::uint32_t count = 0;
    while (count < kMostAtOnce) {
        elapsed += dtSec;
        if (elapsed + kTimeEpsilon >= m_duration) {
            break;
        }
        ++count;
    }
    return count;
}

void DelayTime::skipQuietSteps(std::uint32_t count, double dtSec)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        m_elapsed += dtSec;
    }
}

} // namespace engine
