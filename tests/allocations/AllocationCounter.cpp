/*
 * Replaces the global operator new and delete so that heap allocations can be counted while a
 * process-wide switch is on. The operators and AllocationCounter share two atomics, the switch and
 * the total, so counter objects are not independent: making one resets the total for all, and
 * destroying one stops the counting.
 */
#include "tests/allocations/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    // malloc(0) may return null, which would be taken for a failure here, while operator new must
    // return a real pointer even for zero bytes.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become (100
    // + 63) / 64 * 64 = 128. Zero stays zero, so the call below asks for one whole alignment unit
    // instead.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    // free takes memory from both malloc and aligned_alloc, so all the delete forms can share it.
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace testing_support {

AllocationCounter::AllocationCounter() {
    // Cleared before the switch goes on, so nothing counted earlier leaks into this counter's
    // total.
    allocations = 0;
    counting = true;
}
AllocationCounter::~AllocationCounter() {
    counting = false;
}
std::uint64_t AllocationCounter::count() const {
    return allocations.load();
}
void AllocationCounter::Pause() {
    // Only the switch changes; the total is kept and Resume carries on from it.
    counting = false;
}
void AllocationCounter::Resume() {
    counting = true;
}

}  // namespace testing_support
