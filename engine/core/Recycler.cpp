#include "engine/core/Recycler.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define HOPBRAWL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define HOPBRAWL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define HOPBRAWL_POISON(p, n) ((void)(p), (void)(n))
#define HOPBRAWL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::recycler {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = kLargestRecycled / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that it can still be read after the thread's objects are destroyed: blocks
// given back then (by statics going down) go straight to the heap.
struct Shelves {
    FreeBlock* heads[kClasses];
    std::size_t count;
    bool closed;
};
thread_local Shelves shelves{};

// Frees what is shelved when the thread ends.
struct Closer {
    ~Closer() {
        shelves.closed = true;
        for (FreeBlock*& head : shelves.heads) {
            while (FreeBlock* block = head) {
                head = block->next;
                ::operator delete(block);
            }
        }
        shelves.count = 0;
    }
};
thread_local Closer closer;

std::size_t ClassOf(std::size_t bytes) {
    return bytes == 0 ? 0 : (bytes - 1) / kGrain;
}

std::size_t BlockSize(std::size_t sizeClass) {
    return (sizeClass + 1) * kGrain;
}

}  // namespace

void* Take(std::size_t bytes) {
    if (bytes > kLargestRecycled || shelves.closed) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (FreeBlock* block = shelves.heads[c]) {
        HOPBRAWL_UNPOISON(block + 1, BlockSize(c) - sizeof(FreeBlock));
        shelves.heads[c] = block->next;
        --shelves.count;
        return block;
    }
    (void)&closer;  // makes sure this thread frees its shelves when it ends
    return ::operator new(BlockSize(c));
}

void Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestRecycled || shelves.closed) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    auto* shelved = static_cast<FreeBlock*>(block);
    shelved->next = shelves.heads[c];
    shelves.heads[c] = shelved;
    ++shelves.count;
    // All but the link, which the leak checker follows to see that shelved blocks are held.
    HOPBRAWL_POISON(shelved + 1, BlockSize(c) - sizeof(FreeBlock));
}

std::size_t shelvedCount() {
    return shelves.count;
}

}  // namespace engine::recycler
