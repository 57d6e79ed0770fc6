/*
 * Turns factors into end scales at start and leaves the interpolation to ScaleTo.
 */
#include "engine/core/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float durationSec, float factorX, float factorY)
{
    auto* action = new ScaleBy(durationSec, factorX, factorY);
    action->autorelease();
    return action;
}

ScaleBy::ScaleBy(double durationSec, float factorX, float factorY)
    : ScaleTo(durationSec, 1, 1), m_byX(factorX), m_byY(factorY)
{
}

void ScaleBy::startWithTarget(Node* target)
{
    // Must come first, as it reads the start scale: 2 times 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

} // namespace engine
