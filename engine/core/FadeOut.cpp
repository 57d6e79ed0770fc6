#include "engine/core/FadeOut.h"

#include "engine/core/Node.h"

#include <cstdint>

namespace engine {

FadeOut* FadeOut::create(float durationSec)
{
    auto* action = new FadeOut(durationSec);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeOut::update(float progress)
{
    const float end = 0.0f;
    const float value = progress >= 1.0f ? end : m_start + (end - m_start) * progress;
    m_target->setOpacity(static_cast<std::uint8_t>(value + 0.5f));
}

} // namespace engine
