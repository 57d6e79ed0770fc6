#include "engine/core/ScaleBy.h"

#include "engine/core/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float durationSec, float factorX, float factorY)
{
    auto* action = new ScaleBy(durationSec, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy::ScaleBy(double durationSec, float factorX, float factorY)
    : ActionInterval(durationSec), m_byX(factorX), m_byY(factorY)
{
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float progress)
{
    const float endX = m_startX * m_byX;
    const float endY = m_startY * m_byY;
    if (progress >= 1.0f) {
        m_target->setScale(endX, endY);
        return;
    }
    m_target->setScale(m_startX + (endX - m_startX) * progress, m_startY + (endY - m_startY) * progress);
}

} // namespace engine
