/*
 * Passes the data pointer through untouched and never frees it, so the caller must keep it valid
 * until the action has run.
 */
#include "engine/core/CallFuncND.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> callback, void* data)
{
    auto* action = new CallFuncND(std::move(callback), data);
    action->autorelease();
    return action;
}

void CallFuncND::execute()
{
    if (m_callback) {
        m_callback(m_target, m_data);
    }
}

} // namespace engine
