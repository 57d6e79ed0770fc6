/*
 * Wraps a function and an optional held object in an autoreleased action; the shorter create
 * passes null, so nothing extra is kept alive.
 */
#include "engine/core/CallFuncN.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    return create(std::move(callback), nullptr);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback, Ref* held)
{
    auto* action = new CallFuncN(std::move(callback), held);
    action->autorelease();
    return action;
}

void CallFuncN::execute()
{
    if (m_callback) {
        m_callback(m_target);
    }
}

} // namespace engine
