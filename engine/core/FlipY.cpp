/*
 * Sets a sprite's vertical flip flag in one step; the cast yields null for a target that is no
 * Sprite.
 */
#include "engine/core/FlipY.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flip)
{
    auto* action = new FlipY(flip);
    action->autorelease();
    return action;
}

void FlipY::execute()
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        sprite->setFlipY(m_flip);
    }
}

} // namespace engine
