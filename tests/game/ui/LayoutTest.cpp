// Every screen on a tall phone, a taller one, a small one, a wide window and an ultra-wide one:
// what shows lies on the screen, buttons are big enough for a finger and clear of each other,
// labels are large enough to read and clear of each other.
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISubsystem.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/ui/GameScreen.h"
#include "tests/support/ScreenFixture.h"

namespace {

using CleanProject::GameEvents;
using CleanProject::GameplayEvents;

// What a screen shows that a player reads or presses, where it is on the screen.
struct Shown {
    std::string name;
    engine::Rect rect;
    // Points into the live scene, so a list of these holds only until the scene changes. Check()
    // uses its list without running a frame in between.
    const engine::Transform* transform;
    bool button;
    // Stays 0 for a button, which is measured by its rectangle instead.
    float fontPixels;  // for labels
};

// Lays out each canvas afresh and keeps what a player could see. An object with both a Button and
// a Text gives two entries, one of each kind.
std::vector<Shown> WhatShows() {
    std::vector<engine::UIElement> elements;
    for (const engine::Canvas* canvas : engine::UISubsystem::Get().canvasesInDrawOrder())
        engine::ui::LayOutCanvas(*canvas, elements);
    std::vector<Shown> shown;
    for (const engine::UIElement& e : elements) {
        // Elements shrunk to nothing or faded out completely are left out, since they can neither
        // be read nor get in the way of others.
        if (e.placement.zeroScale() || e.groups.alpha <= 0) continue;
        if (e.gameObject->GetComponent<engine::Button>()) {
            shown.push_back(
                {e.gameObject->name(), e.screenRect, e.gameObject->transform(), true, 0});
        }
        const auto* text = e.gameObject->GetComponent<engine::Text>();
        if (text && text->enabled() && !text->text().empty()) {
            // The height on this screen is the font size times the vertical scale of the element:
            // a size of 40 at a scale of 0.5 counts as 20 pixels.
            shown.push_back({e.gameObject->name(), e.screenRect, e.gameObject->transform(), false,
                             static_cast<float>(text->fontSize()) * e.placement.scale.y});
        }
    }
    return shown;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: with 0 to 10
    // beside 10 to 20, the smaller end is 10 and the larger start is 10.
    return std::min(a.xMax(), b.xMax()) > std::max(a.x, b.x) &&
           std::min(a.yMax(), b.yMax()) > std::max(a.y, b.y);
}

// Climbs from inner to the root. A transform counts as lying within itself.
bool Within(const engine::Transform* inner, const engine::Transform* outer) {
    for (const engine::Transform* t = inner; t; t = t->parent()) {
        if (t == outer) return true;
    }
    return false;
}

class LayoutTest : public testing_support::ScreenTest,
                   public testing::WithParamInterface<engine::ScreenSize> {
  protected:
    LayoutTest() : ScreenTest(5, GetParam()) {}

    void Check(const std::string& state) {
        const engine::ScreenSize size = GetParam();
        const float shorter = static_cast<float>(std::min(size.width, size.height));
        const std::vector<Shown> shown = WhatShows();
        // Without this an empty screen would pass, as both loops below would have nothing to
        // check. A failed ASSERT leaves only this function; the test itself goes on.
        ASSERT_FALSE(shown.empty()) << state;
        for (const Shown& s : shown) {
            SCOPED_TRACE(state + ": " + s.name);
            // Half a pixel of slack on each side allows for rounding in the layout.
            EXPECT_GE(s.rect.x, -0.5f);
            EXPECT_GE(s.rect.y, -0.5f);
            EXPECT_LE(s.rect.xMax(), static_cast<float>(size.width) + 0.5f);
            EXPECT_LE(s.rect.yMax(), static_cast<float>(size.height) + 0.5f);
            if (s.button) {
                // Sizes are measured against the shorter side, so turning the screen changes
                // nothing: at 1080 a button needs 54 pixels and a label 21.6, at 720 they need 36
                // and 14.4.
                EXPECT_GE(std::min(s.rect.width, s.rect.height), 0.05f * shorter);
            } else {
                EXPECT_GE(s.fontPixels, 0.02f * shorter);
            }
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 compares each pair once and no element with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Shown& a = shown[i];
                const Shown& b = shown[j];
                if (a.button != b.button) continue;  // a caption sits on its button
                // Something placed inside its own parent overlaps it by design.
                if (Within(a.transform, b.transform) || Within(b.transform, a.transform)) continue;
                EXPECT_FALSE(Overlap(a.rect, b.rect))
                    << state << ": " << a.name << " and " << b.name;
            }
        }
    }
};

TEST_P(LayoutTest, EveryScreenFitsAndReads) {
    GameSeconds(1);
    Check("menu");
    Click("Play");
    // One second into the three-second countdown, both the menu's timer and the face-off are on
    // the screen.
    GameSeconds(1);
    Check("countdown and face-off");
    RunUntil([] { return !GameEvents::cantPlay(); }, 3);
    // Gives the face-off time to be gone, so that only the game screen is measured.
    GameSeconds(1);
    GameplayEvents::PlayerSpecialReady();
    Frames(1);
    Check("in play");

    // Wins until one offers the chest, so that the fullest win panel is seen.
    bool chest = false;
    for (int i = 0; i < 40 && !chest; ++i) {
        GameEvents::LevelPassed();
        // The win panel is given 2.5 seconds to come in before it is asked for the chest.
        GameSeconds(2.5);
        chest = Clickable("Chest");
        if (!chest) {
            Click("Claim");
            // After a claim the next level begins by itself. The loop waits until play is allowed
            // again, because the next win has to end a running level.
            GameSeconds(3.05);
            RunUntil([] { return !GameEvents::cantPlay(); }, 1);
            GameSeconds(1);
        }
    }
    // If forty wins bring no chest the test stops here, since the fullest panel would go
    // unchecked.
    ASSERT_TRUE(chest);
    Check("win with a chest");
    Click("Claim");
    GameSeconds(3.05);
    GameSeconds(1);
    GameEvents::GameOver();
    GameSeconds(2.5);
    Check("defeat");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    testing::Values(engine::ScreenSize{1080, 1920}, engine::ScreenSize{1080, 2400},
                    engine::ScreenSize{720, 1280}, engine::ScreenSize{1920, 1080},
                    engine::ScreenSize{2560, 1080}),
    [](const testing::TestParamInfo<engine::ScreenSize>& info) {
        // Gives names such as 1080x2400. GoogleTest accepts only letters, digits and underscores
        // here, and each name must be unique, so the same size cannot be listed twice.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
