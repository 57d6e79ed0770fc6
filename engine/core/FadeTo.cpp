/*
 * Moves a node's opacity in a straight line from the value read in `startWithTarget` to a fixed
 * end, so the start must be captured before `update` runs.
 */
#include "engine/core/FadeTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float durationSec, std::uint8_t opacity)
{
    auto* action = new FadeTo(durationSec, opacity);
    action->autorelease();
    return action;
}

FadeTo::FadeTo(double durationSec, std::uint8_t opacity) : ActionInterval(durationSec), m_end(opacity) {}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float progress)
{
    // Going from 255 to 0, progress 0.5 gives 127.5, stored as 128.
    const float value = progress >= 1.0f ? m_end : m_start + (m_end - m_start) * progress;
    // Opacities stay within 0..255, where flooring half up rounds to the nearest step.
    m_target->setOpacity(static_cast<std::uint8_t>(std::floor(value + 0.5f)));
}

} // namespace engine
