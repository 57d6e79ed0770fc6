/*
 * Builds autoreleased fades that end at 255; the stepping is inherited from FadeTo.
 */
#include "engine/core/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float durationSec)
{
    auto* action = new FadeIn(durationSec);
    action->autorelease();
    return action;
}

} // namespace engine
