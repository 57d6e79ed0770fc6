#include "engine/core/SmallObjectPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUILLMERE_POOL_OBJECTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMERE_POOL_OBJECTS 0
#endif
#endif
#ifndef QUILLMERE_POOL_OBJECTS
#define QUILLMERE_POOL_OBJECTS 1
#endif

namespace engine {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

// One set of lists per thread: objects are made on the main thread, and a stray one made
// elsewhere must not race it. A block freed on another thread simply joins that thread's list.
struct Lists
{
    FreeBlock* heads[kClasses] = {};
    char* fresh = nullptr;
    std::size_t freshLeft = 0;
};

thread_local Lists t_lists;

std::size_t classOf(std::size_t size)
{
    return (size + kGrain - 1) / kGrain - 1;
}

} // namespace

void* SmallObjectPool::allocate(std::size_t size)
{
    if (!QUILLMERE_POOL_OBJECTS || size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    const std::size_t index = classOf(size);
    Lists& lists = t_lists;
    if (FreeBlock* block = lists.heads[index]) {
        lists.heads[index] = block->next;
        return block;
    }
    const std::size_t bytes = (index + 1) * kGrain;
    if (lists.freshLeft < bytes) {
        // The rest of the old block is dropped: at most one object's worth per 64 KiB.
        lists.fresh = static_cast<char*>(::operator new(kBlockBytes));
        lists.freshLeft = kBlockBytes;
    }
    void* p = lists.fresh;
    lists.fresh += bytes;
    lists.freshLeft -= bytes;
    return p;
}

void SmallObjectPool::deallocate(void* p, std::size_t size) noexcept
{
    if (!p) {
        return;
    }
    if (!QUILLMERE_POOL_OBJECTS || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t index = classOf(size);
    auto* block = static_cast<FreeBlock*>(p);
    block->next = t_lists.heads[index];
    t_lists.heads[index] = block;
}

} // namespace engine
