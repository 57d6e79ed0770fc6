#pragma once

#include <cstdint>

namespace engine {

/// Counts heap allocations made through the global operator new, so a frame can say how many it
/// made. Sanitizer builds keep their own allocator and count nothing (`isCounting` is false).
class AllocationCounter
{
public:
    /// Allocations since the program started (all threads).
    static std::uint64_t count();
    static bool isCounting();
};

} // namespace engine
