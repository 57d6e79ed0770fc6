#pragma once

#include "engine/core/FiniteTimeAction.h"

namespace engine {

/// An action that happens at once, on the step its turn comes; it uses no time.
class ActionInstant : public FiniteTimeAction
{
public:
    double step(double dtSec) override;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    /// Does the action's work on `m_target`; it may stop or remove the node.
    virtual void execute() = 0;
};

} // namespace engine
