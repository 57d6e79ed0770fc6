#pragma once

#include "engine/core/ActionInstant.h"

#include <functional>

namespace engine {

/// Calls a function with the node that runs the action and a value given at creation.
class CallFuncND : public ActionInstant
{
public:
    /// Autoreleased.
    static CallFuncND* create(std::function<void(Node*, void*)> callback, void* data);

protected:
    void execute() override;

private:
    CallFuncND(std::function<void(Node*, void*)> callback, void* data)
        : m_callback(std::move(callback)), m_data(data)
    {
    }

    std::function<void(Node*, void*)> m_callback;
    void* m_data;
};

} // namespace engine
