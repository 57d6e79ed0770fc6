/*
 * Moves both scale axes linearly from the values read at start to the end values.
 */
#include "engine/core/ScaleTo.h"

#include "engine/core/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float durationSec, float scaleX, float scaleY)
{
    auto* action = new ScaleTo(durationSec, scaleX, scaleY);
    action->autorelease();
    return action;
}

ScaleTo::ScaleTo(double durationSec, float scaleX, float scaleY)
    : ActionInterval(durationSec), m_endX(scaleX), m_endY(scaleY)
{
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here rather than in create(), so the action begins from whatever scale the node has by
    // then.
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float progress)
{
    // Sets the end scale directly, so float rounding in the interpolation cannot leave it slightly
    // off.
    if (progress >= 1.0f) {
        m_target->setScale(m_endX, m_endY);
        return;
    }
    m_target->setScale(m_startX + (m_endX - m_startX) * progress, m_startY + (m_endY - m_startY) * progress);
}

} // namespace engine
