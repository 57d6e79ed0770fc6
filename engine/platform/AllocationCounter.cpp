#include "engine/platform/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef QUILLMERE_COUNT_ALLOCATIONS
#define QUILLMERE_COUNT_ALLOCATIONS 1
#endif

namespace engine {
namespace {

// Relaxed: the audio thread may allocate too, and only the total is read, between frames.
std::atomic<std::uint64_t> g_allocations{0};

} // namespace

std::uint64_t AllocationCounter::count()
{
    return g_allocations.load(std::memory_order_relaxed);
}

bool AllocationCounter::isCounting()
{
    return QUILLMERE_COUNT_ALLOCATIONS != 0;
}

} // namespace engine

#if QUILLMERE_COUNT_ALLOCATIONS
// The replaced global allocation functions: the plain and aligned forms allocate through malloc,
// every other form (nothrow, array, sized delete) reaches these through the library's defaults.
void* operator new(std::size_t size)
{
    engine::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    engine::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return operator new(size, alignment);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
#endif
