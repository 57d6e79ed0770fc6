#include "engine/core/Animate.h"

#include "engine/core/Sprite.h"
#include "engine/core/Timing.h"

#include <algorithm>
#include <limits>

namespace engine {

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        return nullptr;
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), m_animation(animation) {}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = target ? target->asSprite() : nullptr;
    m_shownIndex = -1;
    m_quietBefore = 0;
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = m_sprite->getDisplayFrame();
    }
}

void Animate::stop()
{
    if (m_sprite && m_target && m_animation->getRestoreOriginalFrame()) {
        m_sprite->setDisplayFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    m_sprite = nullptr;
    ActionInterval::stop();
}

std::uint32_t Animate::quietSteps(double dtSec) const
{
    // The steps that would not change the sprite's frame.
    return stepsThatOnlyCountTime(dtSec, m_quietBefore);
}

void Animate::skipQuietSteps(std::uint32_t count, double dtSec)
{
    countSkippedSteps(count, dtSec);
}

void Animate::update(float progress)
{
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) {
        m_quietBefore = kNever;
        return;
    }
    const long total = static_cast<long>(frames.size()) * static_cast<long>(m_animation->getLoops());
    long index = total - 1;
    const double delay = m_animation->getDelayPerUnit();
    if (progress < 1.0f && delay > 0) {
        // From the elapsed time rather than the rounded progress, so a frame changes exactly
        // on its due step. The quotient is never negative, so truncating it is its floor.
        index = static_cast<long>((m_elapsed + kTimeEpsilon) / delay);
        if (index >= total) {
            index = total - 1;
        }
    }
    // The last frame stays to the end. Before it, the next frame is due when the elapsed time
    // reaches its start, and the progress must stay clear of rounding to 1 as a float: the
    // margins are far wider than the rounding of the sums and quotients above.
    m_quietBefore =
        index >= total - 1 || delay <= 0
            ? kNever
            : std::min(static_cast<double>(index + 1) * delay * (1 - 1e-9), m_duration * (1 - 1e-6));
    if (index == m_shownIndex) {
        return;
    }
    m_shownIndex = index;
    m_sprite->setDisplayFrame(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

} // namespace engine
