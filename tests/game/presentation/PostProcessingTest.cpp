// The debug tweaks of the camera's post-processing volume.
#include <functional>
#include <memory>

#include <gmock/gmock.h>

#include "engine/core/Core.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "game/core/DebugEvents.h"
#include "game/core/EventHubs.h"
#include "game/presentation/CameraPostProcessingController.h"
#include "tests/support/EngineFixture.h"

namespace {

using CleanProject::CameraPostProcessingController;
using CleanProject::DebugEvents;

// Runs the controller without the game scene. The tweaks travel through static events, so the hubs
// are reset before and after each test to keep the listeners of one test out of the next.
class PostProcessingTest : public testing_support::EngineTest {
  protected:
    PostProcessingTest() { CleanProject::ResetEventHubs(); }
    ~PostProcessingTest() override { CleanProject::ResetEventHubs(); }

    // A volume whose profile holds the effects asked for, and its controller brought up as the
    // main loop does it.
    CameraPostProcessingController* Controller(bool bloom, bool ao, bool grading) {
        profile = std::make_shared<engine::PostProcessProfile>();
        if (bloom) profile->AddSettings<engine::BloomSettings>();
        if (ao) profile->AddSettings<engine::AmbientOcclusionSettings>();
        if (grading) profile->AddSettings<engine::ColorGradingSettings>();
        auto* volume =
            engine::GameObject::Create("Camera")->AddComponent<engine::PostProcessVolume>();
        // The volume and the fixture share one profile, so the accessors below read the very
        // settings that the controller writes.
        volume->profile = profile;
        auto* c =
            engine::GameObject::Create("Post")->AddComponent<CameraPostProcessingController>();
        // The volume has to be set before the two calls that follow, which bring the controller up
        // subscribing first and initialising second.
        c->_volume = volume;
        c->OnSubscribeEvents();
        c->OnInit();
        return c;
    }
    // This accessor and the two below dereference the lookup unchecked, so a test may use one only
    // for an effect it asked Controller to add.
    engine::BloomSettings& bloom() const {
        return *profile->TryGetSettings<engine::BloomSettings>();
    }
    engine::AmbientOcclusionSettings& ao() const {
        return *profile->TryGetSettings<engine::AmbientOcclusionSettings>();
    }
    engine::ColorGradingSettings& grading() const {
        return *profile->TryGetSettings<engine::ColorGradingSettings>();
    }

    // Null until Controller runs, and replaced by a fresh profile on each call.
    std::shared_ptr<engine::PostProcessProfile> profile;
};

// Raises the tweaks one by one and rereads every setting in the table after each, so a handler
// wired to the wrong field shows up both as a missing change and as an unwanted one.
TEST_F(PostProcessingTest, EachTweakWritesItsOwnSettingAndNothingElse) {
    Controller(true, true, true);
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::function<float()> read;
    };
    const Case cases[] = {
        {"bloom intensity", [] { DebugEvents::Bloom_Intencity(3.5f); },
         [this] { return bloom().intensity.value; }},
        {"bloom threshold", [] { DebugEvents::Bloom_Treshold(0.7f); },
         [this] { return bloom().threshold.value; }},
        {"bloom soft knee", [] { DebugEvents::Bloom_SoftKnee(0.25f); },
         [this] { return bloom().softKnee.value; }},
        {"ao intensity", [] { DebugEvents::AO_Intencity(1.5f); },
         [this] { return ao().intensity.value; }},
        {"ao thickness", [] { DebugEvents::AO_Thickness(4); },
         [this] { return ao().thicknessModifier.value; }},
        {"contrast", [] { DebugEvents::ColorGrading_Contrast(-20); },
         [this] { return grading().contrast.value; }},
        {"saturation", [] { DebugEvents::ColorGrading_Saturation(40); },
         [this] { return grading().saturation.value; }},
        {"temperature", [] { DebugEvents::ColorGrading_Temperature(-60); },
         [this] { return grading().temperature.value; }},
        {"tint", [] { DebugEvents::ColorGrading_Tint(12); },
         [this] { return grading().tint.value; }},
        {"hue shift", [] { DebugEvents::ColorGrading_HueShift(90); },
         [this] { return grading().hueShift.value; }},
    };
    // Matched to the cases by index, so both lists must keep the same order and length.
    const float expected[] = {3.5f, 0.7f, 0.25f, 1.5f, 4, -20, 40, -60, 12, 90};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The snapshot is taken anew for each tweak because the earlier ones leave their values
        // behind: when the threshold is raised, the intensity must still read 3.5.
        std::vector<float> before;
        for (const Case& c : cases)
            before.push_back(c.read());
        cases[i].raise();
        for (std::size_t j = 0; j < std::size(cases); ++j) {
            // Only entry i may take its new value; the others must equal their snapshot exactly.
            // With ten cases this makes a hundred comparisons.
            EXPECT_EQ(cases[j].read(), j == i ? expected[i] : before[j])
                << cases[i].name << " changed " << cases[j].name;
        }
    }
    // A switch leaves the values alone, and the values never touch whether they override.
    DebugEvents::Bloom_IsEnabled(false);
    DebugEvents::AO_IsEnabled(true);
    DebugEvents::ColorGrading_IsEnabled(true);
    EXPECT_FALSE(bloom().enabled.value);
    EXPECT_TRUE(ao().enabled.value);
    EXPECT_TRUE(grading().enabled.value);
    // The 3.5 is left from the first tweak in the table, and switching bloom off must not clear
    // it.
    EXPECT_FLOAT_EQ(bloom().intensity.value, 3.5f);
    EXPECT_FALSE(bloom().intensity.overrideState);
}

TEST_F(PostProcessingTest, TheTweaksOutliveTheMainLoopsUnsubscribeButNotTheController) {
    CameraPostProcessingController* c = Controller(true, true, true);
    // The tweak that follows must still arrive, so this call does not detach the debug listeners.
    c->OnUnsubscribeEvents();
    DebugEvents::ColorGrading_HueShift(90);
    EXPECT_EQ(grading().hueShift.value, 90);
    // Subscribed again, as a re-enabled main loop does, it goes on writing.
    c->OnSubscribeEvents();
    int raised = 0;
    // A second listener on the same event counts the raises, which later tells a controller that
    // has gone from an event that no longer fires.
    DebugEvents::ColorGrading_HueShift += [&raised](float) { ++raised; };
    DebugEvents::ColorGrading_HueShift(45);
    EXPECT_EQ(grading().hueShift.value, 45);

    // Destroyed immediately rather than at the end of a frame, so the next raise already finds the
    // controller gone.
    engine::DestroyImmediate(c->gameObject());
    DebugEvents::ColorGrading_HueShift(10);  // must not reach the destroyed controller
    EXPECT_EQ(grading().hueShift.value, 45);
    // Counts the raises of 45 and 10. The last one was delivered, and the hue stayed at 45 only
    // because the controller was no longer listening.
    EXPECT_EQ(raised, 2);
}

TEST_F(PostProcessingTest, ATweakOfAnEffectTheProfileLacksChangesNothingAndSaysSo) {
    // Only ambient occlusion is present, so the bloom and grading accessors must not be called in
    // this test.
    Controller(false, true, false);
    DebugEvents::Bloom_Intencity(2);
    DebugEvents::ColorGrading_Contrast(5);
    // Raised after the two tweaks that find no effect, to show that those misses do not stop a
    // later one from working.
    DebugEvents::AO_Thickness(3);
    EXPECT_EQ(ao().thicknessModifier.value, 3);
    EXPECT_TRUE(log.Contains("the profile has no bloom"));
    EXPECT_TRUE(log.Contains("the profile has no colour grading"));
}

}  // namespace
