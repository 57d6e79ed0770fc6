/*
 * Turns the target's visible flag off in one step, leaving its opacity as it was.
 */
#include "engine/core/Hide.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

Hide* Hide::create()
{
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute()
{
    m_target->setVisible(false);
}

} // namespace engine
