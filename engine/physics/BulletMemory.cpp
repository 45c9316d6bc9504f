// Bullet's own allocations (shapes, broadphase entries, contact caches) come from the engine's
// recycler, so that a body rebuilt in play (a fighter growing back after a respawn, a blast
// widening its sphere) reuses the memory of the last rebuild instead of taking more from the
// heap. Installed before main, ahead of any Bullet allocation, because a block must go back to
// the allocator that gave it.
#include <cstddef>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/Recycler.h"
#include "engine/physics/BulletMemory.h"

namespace engine {
namespace {

// Bullet frees without a size; the block keeps it in front, in a slot that keeps the alignment.
constexpr std::size_t kSizeSlot = alignof(std::max_align_t);

void* Allocate(std::size_t bytes) {
    auto* block = static_cast<unsigned char*>(recycler::Take(bytes + kSizeSlot));
    *reinterpret_cast<std::size_t*>(block) = bytes;
    return block + kSizeSlot;
}

void Free(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kSizeSlot;
    recycler::Give(block, *reinterpret_cast<std::size_t*>(block) + kSizeSlot);
}

const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Free);
    return true;
}();

}  // namespace

bool BulletMemoryRecycled() {
    return installed;
}

}  // namespace engine
