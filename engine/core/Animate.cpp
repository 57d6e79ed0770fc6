#include "engine/core/Animate.h"

#include "engine/core/Sprite.h"
#include "engine/core/Timing.h"

#include <cmath>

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
    m_sprite = dynamic_cast<Sprite*>(target);
    m_shownIndex = -1;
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

void Animate::update(float progress)
{
    const auto& frames = m_animation->getFrames();
    if (!m_sprite || frames.empty()) {
        return;
    }
    const long total = static_cast<long>(frames.size()) * static_cast<long>(m_animation->getLoops());
    long index = total - 1;
    const double delay = m_animation->getDelayPerUnit();
    if (progress < 1.0f && delay > 0) {
        // From the elapsed time rather than the rounded progress, so a frame changes exactly
        // on its due step.
        index = static_cast<long>(std::floor((m_elapsed + kTimeEpsilon) / delay));
        if (index >= total) {
            index = total - 1;
        }
    }
    if (index == m_shownIndex) {
        return;
    }
    m_shownIndex = index;
    m_sprite->setDisplayFrame(frames[static_cast<std::size_t>(index) % frames.size()].get());
}

} // namespace engine
