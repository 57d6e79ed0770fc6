/*
 * Sets a sprite's horizontal flip flag in one step; the cast yields null for a target that is no
 * Sprite.
 */
#include "engine/core/FlipX.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip)
{
    auto* action = new FlipX(flip);
    action->autorelease();
    return action;
}

void FlipX::execute()
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        sprite->setFlipX(m_flip);
    }
}

} // namespace engine
