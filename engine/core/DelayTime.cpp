#include "engine/core/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float durationSec)
{
    auto* action = new DelayTime(durationSec);
    action->autorelease();
    return action;
}

} // namespace engine
