#pragma once

#include "engine/core/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SmallObjectPool.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// Runs actions together; it ends when the longest one ends.
class Spawn : public FiniteTimeAction
{
public:
    /// Autoreleased; null entries are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dtSec) override;

private:
    Spawn(FiniteTimeAction* const* actions, std::size_t count);

    // In the small-object pool: an effect that turns and fades at once is made for every hit.
    std::vector<RefPtr<FiniteTimeAction>, PoolAllocator<RefPtr<FiniteTimeAction>>> m_actions;
};

} // namespace engine
