/*
 * Checks that a callable wrapper copies, moves and destroys what it holds exactly once, whether
 * stored inline or not, and that empty sources make an empty wrapper. A shared pointer's use count
 * serves as the tally of live callables. The last test covers the block recycler, which reuses
 * freed memory by size class.
 */
#include "engine/core/Function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Recycler.h"

namespace {

using engine::Function;

// Counts its live copies, so that a leak or a double destruction shows.
struct Counted {
    std::shared_ptr<int> live;
    std::array<char, 64> padding{};  // too large to be kept inline
    int operator()(int x) const { return x + *live; }
};

TEST(FunctionTest, SmallAndLargeCallablesCopyMoveAndDieOnce) {
    auto live = std::make_shared<int>(5);
    {
        Function<int(int)> small = [live](int x) { return x * *live; };
        Function<int(int)> large = Counted{live};
        // Three owners: live itself and one callable in each wrapper. Each copy below adds one,
        // while the move adds none.
        EXPECT_EQ(live.use_count(), 3);
        Function<int(int)> smallCopy = small;
        Function<int(int)> largeCopy = large;
        EXPECT_EQ(live.use_count(), 5);
        Function<int(int)> moved = std::move(largeCopy);
        EXPECT_FALSE(largeCopy);  // NOLINT: a moved-from function is empty
        EXPECT_EQ(live.use_count(), 5);
        EXPECT_EQ(small(2), 10);
        EXPECT_EQ(smallCopy(2), 10);
        EXPECT_EQ(large(2), 7);
        EXPECT_EQ(moved(2), 7);
        small = moved;  // replaces a small callable by a large one
        // The result tells the callables apart: the old one would give 1 * 5 = 5, the new one
        // gives 1 + 5 = 6.
        EXPECT_EQ(small(1), 6);
        // The assignment released one owner and added another, so the count stays at 5.
        EXPECT_EQ(live.use_count(), 5);
    }
    EXPECT_EQ(live.use_count(), 1);
}

TEST(FunctionTest, EmptyOnesStayEmptyAndThrowWhenCalled) {
    Function<void()> none;
    Function<void()> fromNull = nullptr;
    Function<void()> fromEmptyStd = std::function<void()>();
    void (*nullPointer)() = nullptr;
    Function<void()> fromNullPointer = nullPointer;
    // A null function pointer and an empty std::function must count as empty too; wrapped as
    // ordinary callables, they would make the wrapper test true.
    for (const Function<void()>* f : {&none, &fromNull, &fromEmptyStd, &fromNullPointer}) {
        EXPECT_FALSE(*f);
        EXPECT_TRUE(*f == nullptr);
        EXPECT_THROW((*f)(), std::bad_function_call);
    }
}

TEST(FunctionTest, AVoidFunctionDropsTheResultOfWhatItCalls) {
    int calls = 0;
    Function<void()> f = [&calls] { return ++calls; };
    f();
    EXPECT_EQ(calls, 1);
}

TEST(RecyclerTest, AGivenBackBlockServesTheNextRequestOfItsSize) {
    void* first = engine::recycler::Take(40);
    engine::recycler::Give(first, 40);
    const std::size_t shelved = engine::recycler::shelvedCount();
    // Fewer bytes are requested than were given back, yet the same block returns, so blocks are
    // matched by class and not by exact size.
    void* again = engine::recycler::Take(33);  // the same size class
    EXPECT_EQ(again, first);
    EXPECT_EQ(engine::recycler::shelvedCount(), shelved - 1);
    // Puts the block back, which restores the shelved count that the last check compares with.
    engine::recycler::Give(again, 33);

    void* large = engine::recycler::Take(engine::recycler::kLargestRecycled + 1);
    engine::recycler::Give(large, engine::recycler::kLargestRecycled + 1);
    EXPECT_EQ(engine::recycler::shelvedCount(), shelved);  // not kept
}

}  // namespace
