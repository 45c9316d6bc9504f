/*
 * Checks the tweens made for interface components: fades, fill amounts and texts. Each test starts
 * tweens on elements of a canvas, steps 1/60 s frames and reads the components back. The component
 * itself is the tween's target, so it can be used to kill the tween, and destroying it ends the
 * tween. The last test starts its tween from a button click, in the middle of a frame.
 */
#include <gmock/gmock.h>

#include "tests/engine/ui/UiFixture.h"

using engine::Ease;
using engine::UITween;

namespace {

class UITweenTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    engine::Canvas* canvas = nullptr;
};

TEST_F(UITweenTest, FadesMoveOnlyTheAlphaOfGraphicsAndGroups) {
    auto* image = Graphic("Fade", canvas, {100, 100});
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* label = Graphic<engine::Text>("Label", canvas, {100, 100});
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    UITween::Fade(image, 0, 1).SetEase(Ease::Linear);
    UITween::Fade(label, 0.5f, 0.5f).SetEase(Ease::Linear);
    UITween::Fade(group, 1, 0.4f).SetEase(Ease::Linear);
    Frames(12);  // 0.2 s
    // After 0.2 s the image has done a fifth of 1 to 0, the label two fifths of 1 to 0.5, and the
    // group half of 0 to 1.
    EXPECT_NEAR(image->color().a, 0.8f, 1e-4f);
    EXPECT_EQ(image->color().r, 0.2f);
    EXPECT_EQ(image->color().b, 0.6f);
    EXPECT_NEAR(label->color().a, 0.8f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    Frames(48);
    EXPECT_EQ(image->color().a, 0);
    EXPECT_EQ(label->color().a, 0.5f);
    EXPECT_EQ(group->alpha(), 1);
}

TEST_F(UITweenTest, AFillNeverGoesBeyondFullAndTextsTurnIntoTheNewOne) {
    auto* gauge = Graphic("Gauge", canvas, {400, 40});
    gauge->SetFillAmount(0);
    UITween::FillAmount(gauge, 2, 1).SetEase(Ease::Linear);  // a progress above the maximum
    auto* timer = Graphic<engine::Text>("TxtTimer", canvas, {100, 100});
    timer->SetText("<b>3</b>");
    UITween::Text(timer, "<b>GO</b>", 1).SetEase(Ease::Linear);
    Frames(15);
    // A quarter of the way to 2 is 0.5, so the end value is not cut to 1 beforehand, which would
    // give 0.25 here. The limit applies to each value written: the gauge is full after half a
    // second and stays there.
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(gauge->fillAmount(), 1);
    Frames(15);
    EXPECT_EQ(gauge->fillAmount(), 1);
    EXPECT_EQ(timer->text(), "<b>GO</b>");
}

TEST_F(UITweenTest, TheComponentIsTheTargetAndAMissingOneIsRefused) {
    auto* gauge = Graphic("Gauge", canvas, {400, 40});
    gauge->SetFillAmount(0);
    UITween::FillAmount(gauge, 1, 1);
    Frames(6);
    // The return value is the number of tweens stopped. The fill must then keep the value it had
    // reached, neither jumping to the end nor going back.
    EXPECT_EQ(engine::Tween::Kill(gauge), 1);
    const float stopped = gauge->fillAmount();
    Frames(60);
    EXPECT_EQ(gauge->fillAmount(), stopped);

    // A destroyed target drops its tween silently.
    UITween::Fade(gauge, 0, 1);
    engine::Destroy(gauge->gameObject());
    Frames(2);

    // The casts pick an overload of Fade, since a bare nullptr would fit both. Each refused call
    // gives an inactive tween and one warning, four in all, and no error.
    EXPECT_FALSE(UITween::Fade(static_cast<engine::Image*>(nullptr), 0, 1).isActive());
    EXPECT_FALSE(UITween::Fade(static_cast<engine::CanvasGroup*>(nullptr), 0, 1).isActive());
    EXPECT_FALSE(UITween::FillAmount(nullptr, 1, 1).isActive());
    EXPECT_FALSE(UITween::Text(nullptr, "x", 1).isActive());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("tween on a missing canvas group ignored"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// Engine services come to life on first use, and a click may be that first use, inside the
// pointer pass, while the frame is going through the services it already has.
struct LaterService : engine::FrameSubsystem {
    int beforeUpdates = 0;
    void BeforeUpdate() override { ++beforeUpdates; }
};

TEST_F(UITweenTest, AClickCanMakeTheFirstTweenOfTheRun) {
    MakeEventSystem();
    // Registered before the click, so the frame is already going through a list that holds this
    // service when the tween starts. Its counter shows whether that list survives growing during
    // the pass.
    auto& later = engine::Engine::Current().Subsystem<LaterService>();
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Button* claim = MakeButton("Claim", canvas, {300, 120}, {}, nullptr);
    claim->onClick.AddListener([group] { UITween::Fade(group, 0, 0.3f); });
    Tap(540, 960);
    Frames(30);
    EXPECT_EQ(group->alpha(), 0);
    // 30 frames from Frames and two from Tap. A service skipped or visited twice in the frame of
    // the click would change this number.
    EXPECT_EQ(later.beforeUpdates, 32);
}

}  // namespace
