/*
 * Checks the queries that report what a user can see and press: visible texts, visible buttons,
 * and the button that a click by name should reach. The first test hides elements in different
 * ways and compares the lists each time. The second looks a button up by name, converts it to a
 * screen point and taps there, so the lookup has to agree with what the event system really hits.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "tests/engine/ui/UiFixture.h"

using engine::ui::FindButtonToClick;
using engine::ui::VisibleButtons;
using engine::ui::VisibleTexts;
using testing::ElementsAre;
using testing::Pair;

namespace {

// Reduces each entry to a name and its text so that a whole list can be compared in one matcher,
// order included.
std::vector<std::pair<std::string, std::string>> Texts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& t : VisibleTexts())
        texts.emplace_back(t.name, t.text);
    return texts;
}

std::vector<std::pair<std::string, bool>> Buttons() {
    std::vector<std::pair<std::string, bool>> buttons;
    for (const auto& b : VisibleButtons())
        buttons.emplace_back(b.name, b.interactable);
    return buttons;
}

class UIStateTest : public ui_test::UiTest {};

TEST_F(UIStateTest, OnlyWhatIsShownIsListed) {
    engine::Canvas* menu = MakeCanvas("Menu");
    auto* timer = Graphic<engine::Text>("TxtTimer", menu, {200, 100}, {0, 300});
    timer->SetText("3");
    Graphic<engine::Text>("TxtCurrency", menu, {200, 100}, {0, 600})->SetText("<b>250</b>");
    auto* buttons = Graphic("Buttons", menu, {1080, 400}, {0, -600});
    auto* group = buttons->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Button* play = MakeButton("Play", buttons, {300, 120}, {}, nullptr);
    MakeButton("Next", buttons, {100, 100}, {400, 0}, nullptr)->SetInteractable(false);
    engine::Canvas* result = MakeCanvas("Result");
    auto* claim = MakeButton("Claim", result, {300, 120}, {}, nullptr);

    // Entries come canvas by canvas and in creation order within each. Markup stays in the text as
    // written, and a button that cannot be pressed is still listed, with false.
    EXPECT_THAT(Texts(), ElementsAre(Pair("TxtTimer", "3"), Pair("TxtCurrency", "<b>250</b>")));
    EXPECT_THAT(Buttons(),
                ElementsAre(Pair("Play", true), Pair("Next", false), Pair("Claim", true)));

    // The group sits on the Buttons panel, so its alpha hides Play and Next but not the texts
    // beside it.
    group->SetAlpha(0);  // faded out
    claim->transform()->SetLocalScale({0, 0, 0});
    timer->SetEnabled(false);
    result->SetEnabled(false);
    EXPECT_THAT(Texts(), ElementsAre(Pair("TxtCurrency", "<b>250</b>")));
    EXPECT_TRUE(Buttons().empty());

    // An alpha just above zero counts as visible again, so the inactive parent is the only thing
    // hiding Play and Next in the next check.
    group->SetAlpha(0.01f);
    play->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_TRUE(Buttons().empty());
    play->transform()->parent()->gameObject()->SetActive(true);
    menu->transform()->SetLocalScale({1, 0, 1});  // a whole screen shrunk away
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Buttons().empty());
}

TEST_F(UIStateTest, AClickByNameFindsTheActiveInteractableButtonOnTop) {
    MakeEventSystem();
    int lower = 0, upper = 0;
    engine::Canvas* below = MakeCanvas("Below");
    MakeButton("Play", below, {300, 120}, {0, -200}, &lower);
    engine::Canvas* above = MakeCanvas("Above");
    engine::Button* top = MakeButton("Play", above, {300, 120}, {0, 400}, &upper);
    auto* hidden = MakeButton("Hidden", above, {300, 120}, {}, nullptr);
    hidden->gameObject()->SetActive(false);

    EXPECT_EQ(FindButtonToClick("Play"), top);
    EXPECT_EQ(FindButtonToClick("Hidden"), nullptr);
    EXPECT_EQ(FindButtonToClick("Missing"), nullptr);

    const engine::Vector2 centre = engine::ui::ScreenCenter(*FindButtonToClick("Play"));
    // The button is 400 above the middle of a 1080x1920 screen: 540 across and 960 + 400 = 1360
    // up.
    EXPECT_EQ(centre, (engine::Vector2{540, 1360}));
    Tap(centre.x, centre.y);
    EXPECT_EQ(upper, 1);

    // Once the upper button is locked, the search must go on to the one of the same name below it
    // instead of returning null. That one lies at another height, so the tap is not blocked by the
    // locked button.
    top->SetInteractable(false);
    engine::Button* found = FindButtonToClick("Play");
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, top);
    const engine::Vector2 lowerCentre = engine::ui::ScreenCenter(*found);
    Tap(lowerCentre.x, lowerCentre.y);
    EXPECT_EQ(lower, 1);
}

}  // namespace
