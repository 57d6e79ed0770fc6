#pragma once

#include "engine/core/Action.h"
#include "engine/core/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action over and over until stopped; time left over at the end of one round starts
/// the next, so the rhythm does not drift with the frame rate.
class RepeatForever : public Action
{
public:
    /// Autoreleased.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dtSec) override;
    std::uint32_t quietSteps(double dtSec) const override;
    void skipQuietSteps(std::uint32_t count, double dtSec) override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}

    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace engine
