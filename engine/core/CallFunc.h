#pragma once

#include "engine/core/ActionInstant.h"

#include <functional>

namespace engine {

/// Calls a function (the node is not passed).
class CallFunc : public ActionInstant
{
public:
    /// Autoreleased.
    static CallFunc* create(std::function<void()> callback);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> callback) : m_callback(std::move(callback)) {}

    std::function<void()> m_callback;
};

} // namespace engine
