#pragma once

#include <cstddef>

namespace engine {

/// Memory for the engine's many small, short-lived objects (actions, sprites, call-backs): a free
/// list per size, 16 bytes apart up to 4 KiB, filled from 64 KiB blocks that are kept for the
/// life of the program. A busy scene makes and drops hundreds of them a second; once their numbers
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

/// A standard allocator on the pool, for the small lists made as often as the objects that hold
/// them (a node's children, a list of what a moving sprite touched).
template <typename T> struct PoolAllocator
{
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>& /*other*/) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(SmallObjectPool::allocate(count * sizeof(T))); }
    void deallocate(T* p, std::size_t count) noexcept { SmallObjectPool::deallocate(p, count * sizeof(T)); }

    template <typename U> bool operator==(const PoolAllocator<U>& /*other*/) const noexcept { return true; }
    template <typename U> bool operator!=(const PoolAllocator<U>& /*other*/) const noexcept { return false; }
};

} // namespace engine
