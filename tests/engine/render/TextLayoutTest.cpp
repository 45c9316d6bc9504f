/*
 * Bakes a real font, lays short texts out in a box and checks the placed glyph rectangles, not
 * rendered pixels. Font gives the tests one shared atlas, Lay runs the layout on it and Bounds
 * reduces the glyphs to the rectangle around them. On top of these the tests cover alignment,
 * wrapping and rich text tags, and a separate test covers fonts that cannot be found or read.
 */
#include <algorithm>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"
#include "tests/support/TempDir.h"

namespace {

using engine::FontAtlas;
using engine::PlacedGlyph;
using engine::Rect;
using engine::TextAlignment;
using engine::TextStyle;
using testing::HasSubstr;

// The atlas is baked on the first call and kept for the rest of the run, so later tests do not pay
// for it again. If the font is absent, Find throws here and the calling test fails.
const FontAtlas& Font() {
    static const std::unique_ptr<FontAtlas> font =
        FontAtlas::Bake(FontAtlas::Find("DejaVuSans.ttf"));
    return *font;
}

std::vector<PlacedGlyph> Lay(std::string_view text, TextStyle style, Rect box) {
    std::vector<PlacedGlyph> out;
    engine::LayOutText(Font(), text, style, box, out);
    return out;
}

// Starts from an inside-out box that the first glyph replaces. An empty list would return that
// inside-out box, so callers pass text that yields glyphs.
Rect Bounds(const std::vector<PlacedGlyph>& glyphs) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedGlyph& g : glyphs) {
        x0 = std::min(x0, g.rect.xMin());
        y0 = std::min(y0, g.rect.yMin());
        x1 = std::max(x1, g.rect.xMax());
        y1 = std::max(y1, g.rect.yMax());
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

TEST(FontAtlas, AMissingFontNamesWhereItLookedAndWhatToInstall) {
    try {
        FontAtlas::Find("NoSuchFace.ttf");
        FAIL() << "found a font that does not exist";
    } catch (const engine::FontError& e) {
        EXPECT_THAT(e.what(), HasSubstr("NoSuchFace.ttf"));
        EXPECT_THAT(e.what(), HasSubstr("/usr/share/fonts/truetype/dejavu"));
        EXPECT_THAT(e.what(), HasSubstr("fonts-dejavu-core"));
    }
    testing_support::TempDir dir;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Bake reads them.
    std::ofstream(dir.path() / "fake.ttf") << "not a font at all";
    EXPECT_THROW(FontAtlas::Bake(dir.path() / "fake.ttf"), engine::FontError);
    EXPECT_THROW(FontAtlas::Bake(dir.path() / "absent.ttf"), engine::FontError);
}

TEST(TextLayout, AlignmentPlacesTheTextAtItsSideOfTheBox) {
    const Rect box{100, 100, 600, 300};
    struct Case {
        TextAlignment alignment;
        // y grows upwards: the upper alignments have fy 1 and the lower one 0.
        float fx, fy;  // where the text's middle sits, as fractions of the box
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 1},     {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::LowerRight, 1, 0},    {TextAlignment::UpperCenter, 0.5f, 1},
        {TextAlignment::MiddleLeft, 0, 0.5f},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = 40;
        style.alignment = c.alignment;
        const Rect text = Bounds(Lay("Hello", style, box));
        const float cx = text.center().x, cy = text.center().y;
        // For LowerRight this is the corner (700, 100). The check then moves half a text width
        // back inside, as (0.5 - 1) * width is negative.
        const float expectX = box.x + box.width * c.fx, expectY = box.y + box.height * c.fy;
        // The text touches the side it is aligned to (within its margins) and stays inside.
        EXPECT_NEAR(cx, expectX + (0.5f - c.fx) * text.width, 8) << static_cast<int>(c.alignment);
        // 48 stands for the height of one line at size 40. The vertical tolerance is wider because
        // the middle of the drawn letters is not the middle of the line.
        EXPECT_NEAR(cy, expectY + (0.5f - c.fy) * 48, 14) << static_cast<int>(c.alignment);
        EXPECT_GE(text.xMin(), box.xMin() - 4);
        EXPECT_LE(text.xMax(), box.xMax() + 4);
    }
}

TEST(TextLayout, LongTextWrapsBetweenWordsWithinTheBoxWidth) {
    TextStyle style;
    style.size = 30;
    const Rect box{0, 0, 240, 400};
    const std::vector<PlacedGlyph> glyphs = Lay("Push the enemy out of the arena", style, box);
    std::vector<float> baselines;
    for (const PlacedGlyph& g : glyphs) {
        // The 4 units of slack on both sides allow a glyph rectangle to reach slightly past its
        // place in the line.
        EXPECT_GE(g.rect.xMin(), -4);
        EXPECT_LE(g.rect.xMax(), 244);
        baselines.push_back(std::round(g.rect.yMax() / 10));
    }
    // Sorting comes first because std::unique drops only neighbouring duplicates.
    std::sort(baselines.begin(), baselines.end());
    baselines.erase(std::unique(baselines.begin(), baselines.end()), baselines.end());
    EXPECT_GE(baselines.size(), 2u);
    style.wrap = false;
    // The same text in the same box overflows without wrapping, which shows that wrapping kept it
    // inside above.
    EXPECT_GT(Bounds(Lay("Push the enemy out of the arena", style, box)).width, 240);
}

TEST(TextLayout, RichTextTagsStyleWhatFollowsAndAreNotDrawn) {
    TextStyle style;
    style.size = 40;
    const std::vector<PlacedGlyph> glyphs =
        Lay("<b>A</b><color=#ff000080>B</color><size=80>C</size><x>", style, {0, 0, 800, 200});
    // A tag that is not understood is drawn as text, so "<x>" adds three glyphs to A, B and C.
    ASSERT_EQ(glyphs.size(), 6u);  // A, B, C, and "<x>" as it stands
    EXPECT_TRUE(glyphs[0].bold);
    EXPECT_FALSE(glyphs[1].bold);
    EXPECT_FLOAT_EQ(glyphs[1].color.r, 1);
    EXPECT_FLOAT_EQ(glyphs[1].color.g, 0);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(glyphs[1].color.a, 0.5f, 0.01f);
    // Size 80 is twice the style's 40. The factor stays below 2 because different letters are
    // compared.
    EXPECT_GT(glyphs[2].rect.height, glyphs[0].rect.height * 1.6f);
    style.richText = false;
    // With rich text off the tags are plain characters: 3 + 1 + 4 = 8 glyphs.
    EXPECT_EQ(Lay("<b>A</b>", style, {0, 0, 800, 200}).size(), 8u);
    // A known tag with an unreadable value, "<size=x>", also stays in the text.
    EXPECT_EQ(engine::VisibleCharacters("<b>Day</b> <color=red>2</color><size=x>", true),
              "Day 2<size=x>");
}

}  // namespace
