/*
 * Sets the target visible; execute does not check m_target, so one must be set.
 */
#include "engine/core/Show.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute()
{
    m_target->setVisible(true);
}

} // namespace engine
