#pragma once

#include "engine/core/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SmallObjectPool.h"

#include <cstddef>
#include <vector>

namespace engine {

/// The parts of a sequence, in order, each retained. Nearly every one has two to four
/// parts (an animation and a call-back, a move and a fade), and the game makes them by the
/// hundred a second in a busy scene: up to four live in the object itself, so making one does
/// not allocate a list; more (an enemy's walk along its road) go to a vector in the small-object
/// pool.
class ActionList
{
public:
    static constexpr std::size_t kInline = 4;

    ActionList() = default;
    ~ActionList()
    {
        // First to last, as a vector lets go of its elements: a part's release can run code.
        for (RefPtr<FiniteTimeAction>& action : m_inline) {
            action = nullptr;
        }
    }
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    /// Appends `action` unless it is null.
    void add(FiniteTimeAction* action)
    {
        if (!action) {
            return;
        }
        if (m_count < kInline) {
            m_inline[m_count] = action;
        } else {
            m_more.emplace_back(action);
        }
        ++m_count;
    }

    std::size_t size() const { return m_count; }
    FiniteTimeAction* operator[](std::size_t index) const
    {
        return index < kInline ? m_inline[index].get() : m_more[index - kInline].get();
    }

private:
    RefPtr<FiniteTimeAction> m_inline[kInline];
    std::vector<RefPtr<FiniteTimeAction>, PoolAllocator<RefPtr<FiniteTimeAction>>> m_more;
    std::size_t m_count = 0;
};

} // namespace engine
