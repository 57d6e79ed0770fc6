/*
 * Blends a node's colour channel by channel from its colour at the start of the action to a fixed
 * end colour.
 */
#include "engine/core/TintTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace engine {

TintTo* TintTo::create(float durationSec, const Color3B& color)
{
    auto* action = new TintTo(durationSec, color);
    action->autorelease();
    return action;
}

TintTo::TintTo(double durationSec, const Color3B& color) : ActionInterval(durationSec), m_end(color) {}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float progress)
{
    // Sets the end colour exactly, without rounding, and caps progress beyond 1.
    if (progress >= 1.0f) {
        m_target->setColor(m_end);
        return;
    }
    auto mix = [progress](std::uint8_t a, std::uint8_t b) {
        const float mixed =
            static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * progress;
        // Rounds to nearest: 10 to 13 at progress 0.5 gives 11.5, stored as 12; a bare cast would
        // give 11.
        return static_cast<std::uint8_t>(std::floor(mixed + 0.5f));
    };
    m_target->setColor(Color3B(mix(m_start.r, m_end.r), mix(m_start.g, m_end.g), mix(m_start.b, m_end.b)));
}

} // namespace engine
