/*
 * Binds an action to its node and clears the done flag on every restart; stop() leaves that flag
 * alone.
 */
#include "engine/core/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_done = false;
}

void Action::stop()
{
    m_target = nullptr;
}

} // namespace engine
