#pragma once

#include <cstddef>

namespace engine {

/// Memory for the engine's many small, short-lived objects (actions, sprites, call-backs): a free
/// list per size, 16 bytes apart up to 1 KiB, filled from 64 KiB blocks that are kept for the
/// life of the program. A battle makes and drops hundreds of them a second; once their numbers
/// have peaked, making one takes a block off a list instead of a trip to the heap.
///
/// Sanitizer builds hand every request to the heap, so their checks still see each object.
class SmallObjectPool
{
public:
    static void* allocate(std::size_t size);
    /// `size` must be the size given to `allocate` for `p`.
    static void deallocate(void* p, std::size_t size) noexcept;
};

} // namespace engine
