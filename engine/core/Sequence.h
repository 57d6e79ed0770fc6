#pragma once

#include "engine/core/ActionList.h"
#include "engine/core/FiniteTimeAction.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// Runs actions one after another. Time left over when one ends goes to the next on the same
/// step, so instant actions run on the step their turn comes. A part that stops or removes the
/// node ends the sequence there.
class Sequence : public FiniteTimeAction
{
public:
    /// Autoreleased; null entries are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dtSec) override;
    std::uint32_t quietSteps(double dtSec) const override;
    void skipQuietSteps(std::uint32_t count, double dtSec) override;

    std::size_t getActionCount() const { return m_actions.size(); }

private:
    Sequence(FiniteTimeAction* const* actions, std::size_t count);

    ActionList m_actions;
    std::size_t m_index = 0;
    bool m_currentStarted = false;
};

} // namespace engine
