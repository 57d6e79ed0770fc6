#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// By place in a list the scheduler walks every frame (its timers, the action manager's
/// entries): the first tick whose walk must look at the place. A walk reads only these for the
/// places with nothing to do, in a loop of their own that keeps its few values in registers.
class WakeTicks
{
public:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};

    std::uint64_t& operator[](std::size_t place) { return m_ticks[place]; }
    std::uint64_t operator[](std::size_t place) const { return m_ticks[place]; }
    std::size_t size() const { return m_ticks.size(); }
    void push_back(std::uint64_t tick) { m_ticks.push_back(tick); }
    void resize(std::size_t size) { m_ticks.resize(size); }
    void reserve(std::size_t size) { m_ticks.reserve(size); }
    void clear() { m_ticks.clear(); }

    /// The first place from `from` up to `count` (at most size()) that wakes by `tick`, or
    /// `count` when none does.
    std::size_t firstDue(std::size_t from, std::size_t count, std::uint64_t tick) const;

private:
    std::vector<std::uint64_t> m_ticks;
};

} // namespace engine
