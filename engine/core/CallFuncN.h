#pragma once

#include "engine/core/ActionInstant.h"
#include "engine/core/RefPtr.h"

#include <functional>

namespace engine {

/// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant
{
public:
    /// Autoreleased.
    static CallFuncN* create(std::function<void(Node*)> callback);
    /// The same, holding `held` (if given) as long as the action lives: a call-back that needs an
    /// object kept alive names it here rather than capturing a reference, which would make the
    /// function allocate.
    static CallFuncN* create(std::function<void(Node*)> callback, Ref* held);

protected:
    void execute() override;

private:
    CallFuncN(std::function<void(Node*)> callback, Ref* held) : m_callback(std::move(callback)), m_held(held)
    {
    }

    std::function<void(Node*)> m_callback;
    RefPtr<Ref> m_held;
};

} // namespace engine
