#include "engine/core/FadeIn.h"

#include "engine/core/Node.h"

#include <cstdint>

namespace engine {

FadeIn* FadeIn::create(float durationSec)
{
    auto* action = new FadeIn(durationSec);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeIn::update(float progress)
{
    const float end = 255.0f;
    const float value = progress >= 1.0f ? end : m_start + (end - m_start) * progress;
    m_target->setOpacity(static_cast<std::uint8_t>(value + 0.5f));
}

} // namespace engine
