#pragma once

#include "engine/core/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action a number of times in a row (restarting it from the node's state each time).
class Repeat : public FiniteTimeAction
{
public:
    /// Autoreleased.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dtSec) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_count = 0;
    bool m_innerRunning = false;
};

} // namespace engine
