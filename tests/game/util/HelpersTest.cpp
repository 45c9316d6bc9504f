/*
 * Checks the small vector, list, transform and colour helpers with inputs whose results can be
 * worked out by hand. Where the outcome is random, the tests check properties that hold for
 * whatever is drawn. The engine fixture supplies the objects and the frames that deferred
 * destruction needs.
 */
#include <gmock/gmock.h>

#include "game/util/ColorExtensions.h"
#include "game/util/ListExtensions.h"
#include "game/util/TransformExtensions.h"
#include "game/util/VectorExtensions.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
namespace List = NorboExtension::List;
namespace VectorTree = NorboExtension::VectorTree;
namespace Transforms = NorboExtension::Transforms;

namespace {

class HelpersTest : public testing_support::EngineTest {};

TEST_F(HelpersTest, VectorMeasures) {
    using VectorTree::Extensions;
    // The differences are 3, 4 and 0, so the square is 9 + 16 = 25; setting the second flag below
    // leaves out y and gives 9.
    EXPECT_EQ(Extensions::SqrDistanceTo({1, 2, 3}, {4, 6, 3}, false, false, false), 25);
    EXPECT_EQ(Extensions::SqrDistanceTo({1, 2, 3}, {4, 6, 3}, false, true, false), 9);
    // The arguments are forward, target and up: 1 means the target lies to the right, -1 to the
    // left and 0 straight ahead.
    EXPECT_EQ(Extensions::AngleDir({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 1);
    EXPECT_EQ(Extensions::AngleDir({0, 0, 1}, {-1, 0, 0}, {0, 1, 0}), -1);
    EXPECT_EQ(Extensions::AngleDir({0, 0, 1}, {0, 0, 1}, {0, 1, 0}), 0);
    EXPECT_EQ(Extensions::SetY({1, 2, 3}, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(Extensions::ZeroX({1, 2, 3}), (Vector3{0, 2, 3}));
    const Vector3 r = Extensions::GetRandomVector({5, 5, 5}, 0, 3.14159265f);
    EXPECT_EQ(r.x, r.y);
    EXPECT_LE(r.x, 1.0f);
}

TEST_F(HelpersTest, NearestPointTakesTheEarliestOfEquals) {
    EXPECT_EQ(List::Extensions::NearestPoint({{1, 0, 0}, {-1, 0, 0}}, {}), (Vector3{1, 0, 0}));
    // An empty list does not throw but yields this fixed point, which a caller cannot tell from a
    // real point at the same place.
    EXPECT_EQ(List::Extensions::NearestPoint({}, {}), (Vector3{111, 0, 0}));
}

TEST_F(HelpersTest, RandomPicksAndShuffle) {
    std::vector<int> one{42};
    EXPECT_EQ(List::Extensions::Shuffle(one), 42);
    EXPECT_EQ(one, std::vector<int>{42});

    std::vector<int> many{1, 2, 3, 4, 5, 6};
    List::Extensions::Shuffle(many);
    // The order is random, so a sorted copy is compared, which shows that no element was lost or
    // doubled.
    std::vector<int> sorted = many;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

    std::vector<int> empty;
    EXPECT_THROW(List::Extensions::GetRand(empty), std::out_of_range);
    EXPECT_THROW(NorboExtension::Random::Extensions::RandomFromList(empty), std::out_of_range);
}

TEST_F(HelpersTest, RemoveChildsTakesTheTailFromTheLastDown) {
    auto* parent = GameObject::Create("parent")->transform();
    std::vector<engine::Ref<GameObject>> kids;
    for (int i = 0; i < 5; ++i)
        kids.emplace_back(GameObject::Create("k", parent));
    // The number is how many children to keep, not how many to remove, and the last flag chooses
    // between removal at the end of the frame and removal inside the call.
    Transforms::Extensions::RemoveChilds(parent, 2, false);
    EXPECT_EQ(parent->childCount(), 5);  // deferred to the end of the frame
    Frames(1);
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_TRUE(kids[0] && kids[1]);
    // Asking to keep more than there are removes nothing.
    Transforms::Extensions::RemoveChilds(parent, 7, true);
    EXPECT_EQ(parent->childCount(), 2);
    Transforms::Extensions::RemoveChilds(parent, 0, true);
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(HelpersTest, ResetsTouchOnlyWhatIsAsked) {
    auto* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 2, 3});
    t->SetRotation(engine::Quaternion::Euler(10, 20, 30));
    t->SetLocalScale({2, 2, 2});
    Transforms::Extensions::ResetGlobal(t, false, true, false);
    EXPECT_EQ(t->position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t->rotation(), engine::Quaternion::identity());
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    Transforms::Extensions::SetWorldY(t, 7);
    EXPECT_EQ(t->position(), (Vector3{1, 7, 3}));
}

TEST_F(HelpersTest, SetAlphaKeepsTheColour) {
    // A type local to a function fits only a template, so SetAlpha needs no engine class, just
    // color() and SetColor().
    struct Swatch {
        engine::Color c{0.2f, 0.4f, 0.6f, 1};
        engine::Color color() const { return c; }
        void SetColor(engine::Color v) { c = v; }
    } swatch;
    NorboExtension::Colors::Extensions::SetAlpha(&swatch, 0.5f);
    EXPECT_EQ(swatch.c, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

}  // namespace
