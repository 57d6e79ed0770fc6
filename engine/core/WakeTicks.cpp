#include "engine/core/WakeTicks.h"

namespace engine {

std::size_t WakeTicks::firstDue(std::size_t from, std::size_t count, std::uint64_t tick) const
{
    const std::uint64_t* wake = m_ticks.data();
    // Four at a time while four are left: one test and branch each.
    while (from + 4 <= count) {
        if (wake[from] <= tick) {
            return from;
        }
        if (wake[from + 1] <= tick) {
            return from + 1;
        }
        if (wake[from + 2] <= tick) {
            return from + 2;
        }
        if (wake[from + 3] <= tick) {
            return from + 3;
        }
        from += 4;
    }
    while (from < count && wake[from] > tick) {
        ++from;
    }
    return from;
}

} // namespace engine
