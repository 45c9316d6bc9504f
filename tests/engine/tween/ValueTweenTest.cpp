/*
 * Checks tweens of values that live outside the scene: texts, colours, vectors and rotations. The
 * TextAt tests call the text blend directly with an amount from 0 to 1, while the others start a
 * tween on local variables, step the engine with Frames and compare what the setters wrote. A
 * frame is 1/60 s here, so 18 frames complete a tween of 0.3 s. The callbacks capture locals by
 * reference, so those locals must outlive the last step of their tween.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Quaternion;
using engine::TextAt;
using engine::Tween;
using engine::Vector3;
using tween_test::Dial;
using tween_test::TweenTest;

TEST(TextAt, ReplacesCharactersFromTheLeft) {
    struct Case {
        const char* from;
        const char* to;
        float t;
        bool richText;
        const char* shown;
    };
    // The number of places replaced is t times the length of the longer text, rounded to nearest.
    // From "0" to "10" there are two places: 0.2 gives 0.4 and replaces none, 0.3 gives 0.6 and
    // replaces one. From "abc" to "xy" at 0.5, 1.5 rounds up to 2, which leaves "xyc".
    const Case cases[] = {
        {"0", "10", 0, true, "0"},
        {"0", "10", 0.2f, true, "0"},
        {"0", "10", 0.3f, true, "1"},
        {"0", "10", 0.8f, true, "10"},
        {"0", "10", 1, true, "10"},
        {"abc", "xy", 0.5f, true, "xyc"},
        {"abc", "xy", 1, true, "xy"},
        {"", "o", 0.4f, true, ""},
        {"ooo", "", 0.5f, true, "o"},
        // Tags take no place and are kept whole on both sides.
        {"<b>0</b>", "<color=red>10</color>", 0.5f, true, "<color=red>1</color><b></b>"},
        {"", "<size=20>ab</size>", 0.5f, true, "<size=20>a</size>"},
        // Without rich text, or when a '<' opens no tag, it is a character like any other.
        {"", "<b>", 0.34f, false, "<"},
        {"", "a < b", 0.6f, true, "a <"},
        {"", "x<3", 0.67f, true, "x<"},
        // A UTF-8 character is never split.
        {"", "\xC3\xA9\xE2\x82\xAC", 0.5f, true, "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " at " + std::to_string(c.t));
        EXPECT_EQ(TextAt(c.from, c.to, c.t, c.richText), c.shown);
    }
}

TEST(TextAt, NeverCutsATagAndShowsNoCharacterOfNeitherText) {
    const std::string from = "<color=#ff0000>old</color> score";
    const std::string to = "<b>12</b><i>345</i>";
    for (int i = 0; i <= 100; ++i) {
        const std::string shown = TextAt(from, to, static_cast<float>(i) / 100, true);
        std::string plain;
        std::vector<std::string> tags;
        for (std::size_t k = 0; k < shown.size(); ++k) {
            if (shown[k] != '<') {
                plain += shown[k];
                continue;
            }
            const std::size_t end = shown.find('>', k);
            // This must stop the test rather than just record a failure: with end at npos, k would
            // wrap to 0 on the next increment and the loop would never finish.
            ASSERT_NE(end, std::string::npos) << shown;
            tags.push_back(shown.substr(k, end - k + 1));
            k = end;
        }
        // Every tag of both texts, whole, until one text has taken over.
        if (shown != from && shown != to) {
            // In between, the new text's tags come first and the old ones follow, even when they
            // enclose nothing any more. At either end only one text's own tags remain, hence the
            // condition above.
            EXPECT_EQ(tags, (std::vector<std::string>{"<b>", "</b>", "<i>", "</i>",
                                                      "<color=#ff0000>", "</color>"}))
                << shown;
        }
        // The first n places of the new text, then the old text from place n on.
        const std::string oldPlain = "old score", newPlain = "12345";
        bool matches = false;
        // The old text has nine places and the new one five. For n above 5 the first substr simply
        // gives all of "12345", and at n = 9 the second one is empty, so the finished text matches
        // too.
        for (std::size_t n = 0; n <= oldPlain.size(); ++n) {
            matches = matches || plain == newPlain.substr(0, n) + oldPlain.substr(n);
        }
        EXPECT_TRUE(matches) << shown;
    }
}

TEST_F(TweenTest, ATextTweenCountsUpToTheNewTextAndWritesOnlyChanges) {
    Dial label;
    label.text = "10";
    std::vector<std::string> written;
    Tween::Text(
        label.target(), [&] { return label.text; },
        [&](const std::string& s) {
            label.text = s;
            written.push_back(s);
        },
        "20", 0.3f);
    Frames(18);
    EXPECT_EQ(label.text, "20");
    // Replacing the first place already gives "20" and the second place holds the same 0, so one
    // write is expected. Neither the starting "10" nor a repeated "20" may reach the setter.
    EXPECT_EQ(written, (std::vector<std::string>{"20"}));

    written.clear();
    Tween::To<std::string>(
        label.target(), [&] { return label.text; },
        [&](const std::string& s) {
            label.text = s;
            written.push_back(s);
        },
        std::string("<b>ooo</b>"), 0.3f)
        .SetEase(Ease::Linear);
    Frames(18);
    // Three places over 18 linear frames give three different texts. The old "0" stays behind the
    // closing tag until the second place is replaced.
    EXPECT_EQ(written, (std::vector<std::string>{"<b>o</b>0", "<b>oo</b>", "<b>ooo</b>"}));
}

TEST_F(TweenTest, FadeMovesOnlyTheAlpha) {
    Dial image;
    Tween::Fade(
        image.target(), [&] { return image.color; }, [&](const Color& c) { image.color = c; }, 0,
        0.4f)
        .SetEase(Ease::Linear);
    Frames(12);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    // The red set here has to survive to the end, so each step must combine the new alpha with the
    // colour read at that moment, not with the one read at the start.
    image.color.r = 0.9f;  // someone else tints it meanwhile
    Frames(12);
    EXPECT_EQ(image.color, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, TheGenericTweenInterpolatesColoursVectorsAndRotations) {
    Color tint = Color::black();
    Vector3 place;
    Quaternion turn;
    // The three tweens share this key and run side by side; starting one does not replace another.
    // No lifetime is passed, so the test runs them to completion before the locals go away.
    const auto key = engine::TweenTarget::Key(&tint);
    Tween::To<Color>(
        key, [&] { return tint; }, [&](const Color& c) { tint = c; }, Color{1, 0.5f, 0, 0}, 1)
        .SetEase(Ease::Linear);
    Tween::To<Vector3>(
        key, [&] { return place; }, [&](const Vector3& v) { place = v; }, Vector3{2, -4, 6}, 1)
        .SetEase(Ease::Linear);
    Tween::To<Quaternion>(
        key, [&] { return turn; }, [&](const Quaternion& q) { turn = q; },
        Quaternion::AngleAxis(90, Vector3::up()), 1)
        .SetEase(Ease::Linear);
    Frames(30);
    // Half of the second has passed: green is halfway from 0 to 0.5, alpha from 1 to 0, y from 0
    // to -4, and the turn has covered 45 of 90 degrees.
    EXPECT_FLOAT_EQ(tint.g, 0.25f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    EXPECT_FLOAT_EQ(place.y, -2);
    EXPECT_NEAR(Quaternion::Angle(turn, Quaternion::identity()), 45, 0.05f);
    Frames(30);
    EXPECT_EQ(tint, (Color{1, 0.5f, 0, 0}));
    EXPECT_EQ(place, (Vector3{2, -4, 6}));
    EXPECT_EQ(turn, Quaternion::AngleAxis(90, Vector3::up()));
    EXPECT_EQ(engine::TweenManager::Current().activeCount(), 0);
}

TEST_F(TweenTest, AnElasticRotationSwingsPastItsTarget) {
    Quaternion turn;
    float widest = 0;
    Tween::To<Quaternion>(
        engine::TweenTarget::Key(&turn), [&] { return turn; },
        [&](const Quaternion& q) { turn = q; }, Quaternion::AngleAxis(40, Vector3::up()), 1)
        .SetEase(Ease::OutElastic);
    // The swing beyond the target happens on the way, so the angle is sampled after each frame.
    // More than 50 degrees on a 40 degree turn needs a rotation blend that goes on past an amount
    // of 1 instead of clamping it.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        widest = std::max(widest, Quaternion::Angle(turn, Quaternion::identity()));
    }
    EXPECT_GT(widest, 50);
}

}  // namespace
