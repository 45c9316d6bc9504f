/*
 * Checks how named assets are registered with the engine's ResourceRegistry and fetched through
 * the static Resources::Load. Registration stores a factory under a name; the first load runs it,
 * and later loads of that name return the same object. Loads that fail give null and one error
 * line, which the tests read from the fixture's log. Templates take the same path but are then
 * instantiated into separate object trees.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "engine/core/Resources.h"
#include "tests/support/EngineFixture.h"

namespace resources_test {

// Lives in a named namespace because the type mismatch error is expected to spell it
// resources_test.Tuning.
struct Tuning {
    int delay = 0;
};
// Has the same layout as Tuning, so only the type itself can make a load under the wrong type
// fail.
struct OtherTuning {
    int delay = 0;
};

}  // namespace resources_test

namespace {

using resources_test::OtherTuning;
using resources_test::Tuning;

class ResourcesTest : public testing_support::EngineTest {
  protected:
    engine::ResourceRegistry& registry() { return engine().Subsystem<engine::ResourceRegistry>(); }

    // Counts how often the asset is made.
    void AddTuning(const std::string& name, int delay) {
        // The factory runs at load time, not here, so made counts constructions rather than
        // registrations. The delay is captured by value because the parameter is gone by then.
        registry().Add<Tuning>(name, [this, delay] {
            ++made;
            auto t = std::make_unique<Tuning>();
            t->delay = delay;
            return t;
        });
    }
    int made = 0;
};

TEST_F(ResourcesTest, AnAssetIsMadeOnceAndSharedForTheRun) {
    AddTuning("Tuning", 30);
    EXPECT_EQ(made, 0);
    Tuning* first = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->delay, 30);
    // Writing through the pointer and reading 5 back from a later load shows that callers share
    // one object and get no copies.
    first->delay = 5;
    EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning"), first);
    EXPECT_EQ(engine::Resources::Load<Tuning>("Tuning")->delay, 5);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, ATemplateLoadsByNameAndBuildsItsTree) {
    // The callback receives a root that already exists and only adds to it; the root takes its
    // name from the template.
    registry().Add("Strip", engine::Template{"Strip", [](engine::GameObject& root) {
                                                 engine::GameObject::Create("Child",
                                                                            root.transform());
                                             }});
    const engine::Template* tmpl = engine::Resources::Load<engine::Template>("Strip");
    ASSERT_NE(tmpl, nullptr);
    engine::GameObject* a = engine::Instantiate(*tmpl);
    engine::GameObject* b = engine::Instantiate(*tmpl);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Strip");
    // One child on the second instance shows that the callback ran on its own root, not again on
    // the first one's.
    ASSERT_EQ(b->transform()->children().size(), 1u);
    EXPECT_EQ(b->transform()->children()[0]->gameObject()->name(), "Child");
}

TEST_F(ResourcesTest, WhatCannotBeLoadedIsNullWithAClearError) {
    AddTuning("Tuning", 1);
    registry().Add<Tuning>("Empty", [] { return std::unique_ptr<Tuning>(); });
    registry().Add<Tuning>(
        "Broken", []() -> std::unique_ptr<Tuning> { throw std::runtime_error("bad value"); });
    // asOther asks for the asset as OtherTuning instead of Tuning; error need only be a part of
    // the logged line.
    struct Case {
        const char* name;
        bool asOther;
        const char* error;
    };
    const Case cases[] = {
        {"Missing", false, "Resources: no resource named 'Missing'"},
        {"tuning", false, "Resources: no resource named 'tuning'"},
        {"", false, "Resources: no resource named ''"},
        {"Tuning", true,
         "Resources: 'Tuning' is a resources_test.Tuning, not a resources_test.OtherTuning"},
        {"Empty", false, "Resources: 'Empty' could not be made"},
        {"Broken", false, "Resources: 'Broken' could not be made: bad value"},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count of one line below apply to this case alone.
        log.Clear();
        // The two loads return unrelated pointer types, so both are cast to const void* to give
        // the conditional one type.
        const void* loaded =
            c.asOther ? static_cast<const void*>(engine::Resources::Load<OtherTuning>(c.name))
                      : static_cast<const void*>(engine::Resources::Load<Tuning>(c.name));
        EXPECT_EQ(loaded, nullptr) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_EQ(log.lines()[0].first, engine::LogLevel::Error) << c.name;
        EXPECT_THAT(log.lines()[0].second, testing::HasSubstr(c.error)) << c.name;
    }
    // A failed load leaves the name usable once it can be made.
    EXPECT_NE(engine::Resources::Load<Tuning>("Tuning"), nullptr);
}

TEST_F(ResourcesTest, ARegistrationAgainReplacesAndKeepsWhatWasLoaded) {
    AddTuning("Tuning", 1);
    Tuning* earlier = engine::Resources::Load<Tuning>("Tuning");
    // Registered after the first load on purpose: the next load must run the new factory and give
    // 2, not hand back the object already made with 1.
    AddTuning("Tuning", 2);
    EXPECT_TRUE(log.Contains("Resources: 'Tuning' is registered again; the later one is used"));
    Tuning* later = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->delay, 2);
    // Still owned for the run: reading it is no use after free.
    EXPECT_EQ(earlier->delay, 1);
}

}  // namespace
