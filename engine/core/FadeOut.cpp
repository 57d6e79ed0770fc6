/*
 * Builds autoreleased fades that end at 0; the stepping is inherited from FadeTo.
 */
#include "engine/core/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float durationSec)
{
    auto* action = new FadeOut(durationSec);
    action->autorelease();
    return action;
}

} // namespace engine
