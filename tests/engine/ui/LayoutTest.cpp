/*
 * Checks where elements land on screen and how the canvas scale is chosen. Tests build a canvas,
 * place elements by size, position, anchor and pivot, and compare their screen rectangles with
 * figures worked out by hand. The scaler turns screen pixels into canvas units, and each element's
 * rectangle then follows from its parent's, so a wrong factor shows up in every rectangle below
 * it. Results are read right after a change, without running a frame in between. The origin is the
 * lower-left corner, with y going up.
 */
#include <limits>
#include <stdexcept>

#include <gmock/gmock.h>

#include "tests/engine/ui/UiFixture.h"

using engine::Rect;
using engine::Vector2;
using ui_test::ExpectRectNear;

namespace {

class LayoutTest : public ui_test::UiTest {};

TEST_F(LayoutTest, TheScalerFitsTheReferenceResolutionOnEveryScreen) {
    struct Case {
        int width, height;
        engine::ScreenMatchMode mode;
        float match;
        float factor;
    };
    using M = engine::ScreenMatchMode;
    // The factor comes from two ratios, width / 1080 and height / 1920. Expand takes the smaller
    // and Shrink the larger; matching takes the width ratio at 0 and the height ratio at 1. In
    // between it blends them by powers: 2160x960 has ratios 2 and 0.5, and halfway gives 1, where
    // a plain average would give 1.25.
    const Case cases[] = {
        {1080, 1920, M::Expand, 0, 1},
        {720, 1280, M::Expand, 0, 2.0f / 3},
        {1920, 1080, M::Expand, 0, 0.5625f},  // the height decides: all 1920 units stay on screen
        {540, 1920, M::Expand, 0, 0.5f},      // the width decides
        {1920, 1080, M::Shrink, 0, 1920.0f / 1080},
        {1920, 1080, M::MatchWidthOrHeight, 0, 1920.0f / 1080},
        {1920, 1080, M::MatchWidthOrHeight, 1, 0.5625f},
        {2160, 960, M::MatchWidthOrHeight, 0.5f, 1},  // twice as wide, half as high
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode "
                                        << static_cast<int>(c.mode) << " match " << c.match);
        StartEngine(c.width, c.height);
        engine::Canvas* canvas = MakeCanvas("Canvas");
        auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
        // The canvas size is the screen divided by the factor: 1920x1080 at 0.5625 is about 3413.3
        // x 1920 units.
        EXPECT_NEAR(canvas->size().x, c.width / c.factor, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.height / c.factor, 1e-2f);
    }
}

// A corner button, an inset panel with a bottom-left pivot and a child anchored to that panel's
// top edge, on three screens. Positions are in canvas units; the screen rectangles in pixels.
TEST_F(LayoutTest, AnchorsAndPivotsPlaceElementsOnEveryScreen) {
    struct Case {
        int width, height;
        Rect corner, panel, child;
    };
    // These are the scale factors of the second and third screens, 720 / 1080 and 1080 / 1920.
    // They turn canvas units into the pixels expected below.
    const float k = 2.0f / 3;
    const float s = 0.5625f;
    const Case cases[] = {
        {1080, 1920, Rect::MinMax(860, 1800, 1060, 1900), Rect::MinMax(50, 50, 1030, 1870),
         Rect::MinMax(490, 1770, 590, 1870)},
        {720, 1280, Rect::MinMax(860 * k, 1800 * k, 1060 * k, 1900 * k),
         Rect::MinMax(50 * k, 50 * k, 1030 * k, 1870 * k),
         Rect::MinMax(490 * k, 1770 * k, 590 * k, 1870 * k)},
        // 3413.3 x 1920 canvas units: the corner button keeps its 20 units from the corner.
        {1920, 1080, Rect::MinMax(1920 - 220 * s, 1080 - 120 * s, 1920 - 20 * s, 1080 - 20 * s),
         Rect::MinMax(50 * s, 50 * s, 1920 - 50 * s, 1080 - 50 * s),
         Rect::MinMax(960 - 50 * s, 1080 - 150 * s, 960 + 50 * s, 1080 - 50 * s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        StartEngine(c.width, c.height);
        engine::Canvas* canvas = MakeCanvas("Canvas");
        // Anchor and pivot are both the upper right corner, so on the first screen the right edge
        // is 1080 - 20 = 1060 and the left one 1060 - 200 = 860.
        auto* corner = Element("corner", canvas, {200, 100}, {-20, -20}, {1, 1}, {1, 1});
        auto* panel = Element("panel", canvas, {-100, -100}, {50, 50}, {0, 0}, {0, 0});
        // With the anchors stretched from corner to corner, the size is added to the parent's
        // size: 1080 - 100 = 980 units wide, starting at 50 and ending at 1030. The negative size
        // is therefore an inset.
        panel->SetAnchorMax({1, 1});
        auto* child = Element("child", panel, {100, 100}, {0, 0}, {0.5f, 1}, {0.5f, 1});
        ExpectRectNear(corner->screenRect(), c.corner);
        ExpectRectNear(panel->screenRect(), c.panel);
        ExpectRectNear(child->screenRect(), c.child);
        // Own rectangles are relative to the pivot and in canvas units.
        EXPECT_EQ(corner->rect(), (Rect{-200, -100, 200, 100}));
        EXPECT_EQ(child->rect(), (Rect{-50, -100, 100, 100}));
    }
}

TEST_F(LayoutTest, TransformsOffsetAndScaleElementsAboutTheirPivots) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // Without explicit anchors the element is placed from the centre of its parent: 540 + 100 =
    // 640, and half the width to each side gives 440 to 840.
    auto* parent = Element("parent", canvas, {400, 200}, {100, 0});
    auto* child = Element("child", parent, {100, 100}, {0, 0}, {1, 0.5f}, {1, 0.5f});
    ExpectRectNear(parent->screenRect(), Rect::MinMax(440, 860, 840, 1060));
    ExpectRectNear(child->screenRect(), Rect::MinMax(740, 910, 840, 1010));

    // A slide through the Transform moves the element from its layout place.
    child->transform()->SetLocalPosition({-40, 10, 99});
    ExpectRectNear(child->screenRect(), Rect::MinMax(700, 920, 800, 1020));
    EXPECT_EQ(child->anchoredPosition(), (Vector2{0, 0}));

    // Scaling the parent about its pivot (the centre, 640, 960) takes the child with it.
    parent->transform()->SetLocalScale({2, 0.5f, 1});
    ExpectRectNear(parent->screenRect(), Rect::MinMax(240, 910, 1040, 1010));
    ExpectRectNear(child->screenRect(), Rect::MinMax(760, 940, 960, 990));
    // A mirrored element still covers the same pixels.
    child->transform()->SetLocalScale({-1, 1, 1});
    ExpectRectNear(child->screenRect(), Rect::MinMax(960, 940, 1160, 990));

    parent->transform()->SetLocalScale({0, 1, 1});
    EXPECT_EQ(child->screenRect().width, 0);
    // An element without width contains no point, not even its own corner.
    EXPECT_FALSE(child->ContainsScreenPoint(child->screenRect().min()));

    // The canvas's own scale shrinks the whole screen about its centre.
    parent->transform()->SetLocalScale({1, 1, 1});
    canvas->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The parent is back at 440 to 840, and halving the distances from the screen centre at 540
    // gives 490 to 690.
    ExpectRectNear(parent->screenRect(), Rect::MinMax(490, 910, 690, 1010));
}

TEST_F(LayoutTest, AnObjectWithoutARectTransformFillsItsParent) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* panel = Element("panel", canvas, {500, 300}, {0, -200});
    auto* content = engine::GameObject::Create("content", panel->transform());
    auto* overlay = content->AddComponent<engine::Image>();
    ExpectRectNear(overlay->screenRect(), panel->screenRect());
    EXPECT_EQ(overlay->rectTransform(), nullptr);
    EXPECT_EQ(overlay->canvas(), canvas);
    // Its children are laid out in it as in its parent.
    auto* corner = Element("corner", content->transform(), {10, 10}, {}, {0, 0}, {0, 0});
    // The panel is centred at 540, 760 and measures 500 by 300, so its lower-left corner is at
    // 290, 610. The corner element starts exactly there although its direct parent has no
    // rectangle of its own.
    ExpectRectNear(corner->screenRect(), Rect::MinMax(290, 610, 300, 620));

    // Outside a canvas there is nothing to fill: the image reports no canvas and an empty
    // rectangle.
    auto* loose = engine::GameObject::Create("loose")->AddComponent<engine::Image>();
    EXPECT_EQ(loose->canvas(), nullptr);
    EXPECT_EQ(loose->screenRect().width, 0);
}

TEST_F(LayoutTest, ADisabledScalerLeavesTheCanvasAtItsLastScale) {
    StartEngine(720, 1280);
    engine::Canvas* canvas = MakeCanvas("Canvas");
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3, 1e-6f);
    canvas->GetComponent<engine::CanvasScaler>()->SetEnabled(false);
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3, 1e-6f);
    canvas->GetComponent<engine::CanvasScaler>()->SetEnabled(true);
    // The constant mode ignores the screen size and uses the scaler's own factor, which is 1 here,
    // so the 2/3 has to go.
    canvas->GetComponent<engine::CanvasScaler>()->SetUiScaleMode(
        engine::CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(canvas->scaleFactor(), 1);
}

TEST_F(LayoutTest, BadValuesAreRefusedWithAnErrorAndChangeNothing) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    auto* text = Graphic<engine::Text>("label", canvas, {100, 50});
    canvas->SetScaleFactor(0);
    canvas->SetScaleFactor(std::numeric_limits<float>::infinity());
    scaler->SetScaleFactor(-2);
    scaler->SetReferenceResolution({0, 1920});
    scaler->SetReferenceResolution({1080, std::numeric_limits<float>::quiet_NaN()});
    text->SetFontSize(0);
    // One error for each of the six calls above: two on the canvas, three on the scaler and one on
    // the text. The getters below show that the earlier values were kept.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6);
    EXPECT_TRUE(log.Contains("reference resolution 0 x 1920 refused"));
    EXPECT_EQ(scaler->referenceResolution(), (Vector2{1080, 1920}));
    EXPECT_EQ(scaler->scaleFactor(), 1);
    EXPECT_EQ(text->fontSize(), 40);
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->scaleFactor(), 1);

    // Out-of-range amounts are kept in range rather than refused.
    auto* image = Graphic("gauge", canvas, {100, 10});
    // NaN is the special case: it compares false with everything, so a clamp made of comparisons
    // alone could let it through. It has to become 0.
    for (auto [in, out] : {std::pair{1.7f, 1.0f},
                           {-0.2f, 0.0f},
                           {0.25f, 0.25f},
                           {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
    scaler->SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1);

    EXPECT_THROW(engine::Sprite::Solid("bad", -1, 4, engine::Color::white()),
                 std::invalid_argument);
    engine::Sprite portrait = engine::Sprite::Solid("portrait", 2, 3, {1, 0, 0, 1});
    EXPECT_TRUE(portrait.valid());
    // 2 x 3 pixels with four bytes each make 24, starting with the red byte. A sprite is valid
    // only while its byte count fits its size, so dropping one byte below is enough to spoil it.
    EXPECT_EQ(portrait.pixels.size(), 24u);
    EXPECT_EQ(portrait.pixels[0], 255);
    EXPECT_EQ(portrait.pixels[1], 0);
    portrait.pixels.pop_back();
    EXPECT_FALSE(portrait.valid());
    image->SetSprite(&portrait);
    // The native size comes from the sprite's width and height, one unit per pixel, and is taken
    // even though the pixel data is now a byte short.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{2, 3}));
}

}  // namespace
