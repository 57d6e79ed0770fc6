/*
 * Wraps a function in an autoreleased action; with an empty function the action runs and does
 * nothing.
 */
#include "engine/core/CallFunc.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    auto* action = new CallFunc(std::move(callback));
    action->autorelease();
    return action;
}

void CallFunc::execute()
{
    if (m_callback) {
        m_callback();
    }
}

} // namespace engine
