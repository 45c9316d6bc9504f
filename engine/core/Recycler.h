#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

// Memory for the small objects a frame makes and lets go again: tweens, routines and their
// coroutine frames, callbacks too large to keep inline. A block given back is kept for the next
// request of its size class, so a game in a steady state takes nothing more from the heap once
// its busiest moment has been seen. Shelves are per thread; a block may go back on any thread.
// Blocks larger than kLargestRecycled come from the heap and go back to it.
namespace recycler {

constexpr std::size_t kLargestRecycled = 1024;

void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
// Blocks waiting on this thread's shelves.
std::size_t shelvedCount();

}  // namespace recycler

// A standard allocator over the recycler, for containers and std::allocate_shared.
template <class T>
struct Recycling {
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    Recycling() = default;
    template <class U>
    Recycling(const Recycling<U>&) noexcept {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) { return static_cast<T*>(recycler::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { recycler::Give(p, n * sizeof(T)); }

    template <class U>
    friend bool operator==(const Recycling&, const Recycling<U>&) {
        return true;
    }
};

// std::make_shared, with the object and its count in one recycled block.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(Recycling<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
