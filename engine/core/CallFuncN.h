#pragma once

#include "engine/core/ActionInstant.h"

#include <functional>

namespace engine {

/// Calls a function with the node that runs the action.
class CallFuncN : public ActionInstant
{
public:
    /// Autoreleased.
    static CallFuncN* create(std::function<void(Node*)> callback);

protected:
    void execute() override;

private:
    explicit CallFuncN(std::function<void(Node*)> callback) : m_callback(std::move(callback)) {}

    std::function<void(Node*)> m_callback;
};

} // namespace engine
