#include "engine/core/DelayTime.h"
#include <limits>

namespace engine {

DelayTime* DelayTime::create(float durationSec)
{
    auto* action = new DelayTime(durationSec);
    action->autorelease();
    return action;
}

std::uint32_t DelayTime::quietSteps(double dtSec) const
{
    // Every step before the last only counts time.
    return stepsThatOnlyCountTime(dtSec, std::numeric_limits<double>::infinity());
}

void DelayTime::skipQuietSteps(std::uint32_t count, double dtSec)
{
    countSkippedSteps(count, dtSec);
}

} // namespace engine
