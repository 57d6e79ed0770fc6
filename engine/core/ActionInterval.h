#pragma once

#include "engine/core/FiniteTimeAction.h"

#include <cstdint>

namespace engine {

/// An action that runs from elapsed 0 to its duration and applies `update(progress)` with the
/// progress 0..1; the last step applies exactly 1, on the step that reaches the duration.
class ActionInterval : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    double step(double dtSec) override;
    double getElapsed() const { return m_elapsed; }

    /// Applies the state at `progress` (0 = start, 1 = end).
    virtual void update(float progress) = 0;

protected:
    explicit ActionInterval(double durationSec) : FiniteTimeAction(durationSec) {}

    /// The coming steps of `dtSec` that only count time: those that end neither the action nor
    /// reach `quietBefore`, worked out with the sums step() makes (at most a few thousand).
    std::uint32_t stepsThatOnlyCountTime(double dtSec, double quietBefore) const;
    /// Counts `count` such steps, one by one as step() would.
    void countSkippedSteps(std::uint32_t count, double dtSec);

    double m_elapsed = 0;
    // While the elapsed time plus kTimeEpsilon stays below this, update() would change nothing on
    // the target (an animation between two of its frames): such steps only count time. 0 where
    // every step applies its progress.
    double m_quietBefore = 0;
};

} // namespace engine
