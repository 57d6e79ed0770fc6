/*
 * Sets the target's position outright through setPosition(), with nothing interpolated on the way.
 */
#include "engine/core/Place.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

Place* Place::create(const Vec2& position)
{
    auto* action = new Place(position);
    action->autorelease();
    return action;
}

void Place::execute()
{
    m_target->setPosition(m_position);
}

} // namespace engine
