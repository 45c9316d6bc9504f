#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"

using engine::EventSystem;
using engine::GameObject;
using testing::ElementsAre;

namespace {

std::vector<std::string> Names(const std::vector<engine::RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits)
        names.push_back(hit.gameObject->name());
    return names;
}

// Reads the pointer in Update the way the game's tap controller does.
class TapReader : public engine::Behaviour {
  public:
    std::vector<std::string> taps;

    static bool PointerIsOnInterface() {
        EventSystem* system = EventSystem::current();
        return system && (system->IsPointerOverGameObject() || system->currentSelectedGameObject());
    }

  protected:
    void Update() override {
        if (!engine::Input::GetMouseButtonDown(0) || PointerIsOnInterface()) return;
        taps.push_back(engine::Input::mousePosition().x > engine::Screen::width() * 0.5f ? "right"
                                                                                         : "left");
    }
};

class EventSystemTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        system = MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }
    EventSystem* system = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(EventSystemTest, TheTopmostHitIsTheOneDrawnLast) {
    auto* back = Graphic("back", canvas, {400, 400});
    Graphic("inner", back, {100, 100});    // a child is drawn over its parent
    Graphic("front", canvas, {200, 200});  // a later sibling over the earlier one and its children
    engine::Canvas* later = MakeCanvas("Later");
    Graphic("later", later, {50, 50});
    EXPECT_THAT(Names(system->RaycastAll({540, 960})),
                ElementsAre("later", "front", "inner", "back"));

    // A sorting order puts an earlier canvas on top.
    canvas->SetSortingOrder(1);
    EXPECT_THAT(Names(system->RaycastAll({540, 960})),
                ElementsAre("front", "inner", "back", "later"));
    // Off every graphic, nothing; edges belong to the lower-left side only.
    EXPECT_TRUE(system->RaycastAll({10, 10}).empty());
    EXPECT_THAT(Names(system->RaycastAll({340, 760})), ElementsAre("back"));
    EXPECT_TRUE(system->RaycastAll({740, 960}).empty());
}

TEST_F(EventSystemTest, OnlyVisibleRaycastTargetsWithAreaReceiveThePointer) {
    int clicks = 0;
    MakeButton("Play", canvas, {300, 120}, {0, 0}, &clicks);
    auto* cover = Graphic("cover", canvas, {600, 600});
    struct Case {
        const char* what;
        std::function<void(bool on)> set;
    };
    const Case covers[] = {
        {"a fade overlay that is no raycast target",
         [&](bool on) { cover->SetRaycastTarget(!on); }},
        {"a cover scaled to zero",
         [&](bool on) {
             cover->transform()->SetLocalScale(on ? engine::Vector3{0, 1, 1}
                                                  : engine::Vector3::one());
         }},
        {"a disabled cover", [&](bool on) { cover->SetEnabled(!on); }},
        {"an inactive cover", [&](bool on) { cover->gameObject()->SetActive(!on); }},
        {"a cover under a group that lets the pointer through",
         [&](bool on) {
             auto* group = cover->GetComponent<engine::CanvasGroup>();
             if (!group) group = cover->gameObject()->AddComponent<engine::CanvasGroup>();
             group->SetBlocksRaycasts(!on);
         }},
        {"a cover of negative size",
         [&](bool on) {
             cover->rectTransform()->SetSizeDelta(on ? engine::Vector2{-10, 600}
                                                     : engine::Vector2{600, 600});
         }},
    };
    for (const Case& c : covers) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        Tap(540, 960);
        EXPECT_EQ(clicks, 0) << "the cover blocks the button";
        c.set(true);
        Tap(540, 960);
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(system->IsPointerOverGameObject());
        c.set(false);
    }
    // The colour's alpha does not matter: a transparent cover still blocks.
    cover->SetColor(engine::Color::clear());
    clicks = 0;
    Tap(540, 960);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    int play = 0, other = 0;
    engine::Button* button = MakeButton("Play", canvas, {300, 120}, {0, 0}, &play);
    MakeButton("Other", canvas, {300, 120}, {0, 400}, &other);
    // Its label is part of it.
    Graphic<engine::Text>("Label", button, {200, 60})->SetText("PLAY");

    Press(540, 960);
    EXPECT_EQ(play, 0) << "nothing fires on the press";
    Release(600, 980);
    EXPECT_EQ(play, 1);

    Press(540, 960);
    Release(540, 1360);  // released on another button
    Press(540, 1360);
    Release(540, 960);  // pressed on another button
    Press(540, 960);
    Release(10, 10);  // released off every button
    EXPECT_EQ(play, 1);
    EXPECT_EQ(other, 0);

    // A press and its release in one frame.
    platform().Inject({engine::PointerAction::Press, 540, 960});
    platform().Inject({engine::PointerAction::Release, 540, 960});
    Frames();
    EXPECT_EQ(play, 2);
    // Holding the pointer down does not repeat the click.
    Press(540, 960);
    Frames(3);
    Release(540, 960);
    EXPECT_EQ(play, 3);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableIgnoresThePointer) {
    int clicks = 0;
    engine::Button* button = MakeButton("Claim", canvas, {300, 120}, {0, 0}, &clicks);
    auto* group = canvas->gameObject()->AddComponent<engine::CanvasGroup>();
    const std::vector<std::pair<const char*, std::function<void(bool)>>> locks = {
        {"its own flag", [&](bool lock) { button->SetInteractable(!lock); }},
        {"a canvas group", [&](bool lock) { group->SetInteractable(!lock); }},
        {"a disabled button", [&](bool lock) { button->SetEnabled(!lock); }},
    };
    for (const auto& [what, lock] : locks) {
        SCOPED_TRACE(what);
        lock(true);
        EXPECT_FALSE(button->IsInteractable());
        Tap(540, 960);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(system->currentSelectedGameObject(), nullptr) << "not selected either";
        EXPECT_TRUE(system->IsPointerOverGameObject()) << "but still over the interface";
        lock(false);
    }
    // Made interactable between press and release: the release decides.
    button->SetInteractable(false);
    Press(540, 960);
    button->SetInteractable(true);
    Release(540, 960);
    EXPECT_EQ(clicks, 1);
    // A faded-out group keeps its buttons working.
    group->SetAlpha(0);
    Tap(540, 960);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, APressSelectsItsButtonAndAPressOnAnythingElseClearsIt) {
    engine::Button* special = MakeButton("Special", canvas, {200, 200}, {300, -700}, nullptr);
    Graphic("Panel", canvas, {400, 200}, {0, 700});
    auto* reader = GameObject::Create("Input")->AddComponent<TapReader>();

    Press(840, 260);
    EXPECT_EQ(system->currentSelectedGameObject(), special->gameObject());
    Release(840, 260);
    EXPECT_EQ(system->currentSelectedGameObject(), special->gameObject()) << "kept after release";
    EXPECT_TRUE(reader->taps.empty()) << "a press on a button is no tap";

    // The press on empty space right after clears the selection before Update reads it.
    Tap(100, 500);
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_THAT(reader->taps, ElementsAre("left"));

    // A press on a panel is over the interface but selects nothing.
    system->SetSelectedGameObject(special->gameObject());
    Tap(540, 1660);
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
    EXPECT_THAT(reader->taps, ElementsAre("left"));

    // While something stays selected (set by code), every press that hits nothing clears it.
    system->SetSelectedGameObject(special->gameObject());
    EXPECT_TRUE(TapReader::PointerIsOnInterface());
    Tap(1000, 500);
    EXPECT_THAT(reader->taps, ElementsAre("left", "right"));

    // A destroyed selection reads as none.
    system->SetSelectedGameObject(special->gameObject());
    engine::DestroyImmediate(special->gameObject());
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ListenersCanBeRemovedAllAtOnceAndAFailingOneIsLogged) {
    std::vector<std::string> calls;
    engine::Button* button = MakeButton("Restart", canvas, {300, 120}, {0, 0}, nullptr);
    button->onClick.AddListener([&] { calls.push_back("first"); });
    button->onClick.AddListener([&] { calls.push_back("second"); });
    Tap(540, 960);
    EXPECT_THAT(calls, ElementsAre("first", "second"));

    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
    button->onClick.AddListener([&] { calls.push_back("new"); });
    Tap(540, 960);
    EXPECT_THAT(calls, ElementsAre("first", "second", "new"));

    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    Tap(540, 960);
    EXPECT_TRUE(log.Contains("in engine.Button.onClick on 'Restart': boom")) << log.lines().size();
    Tap(540, 960);
    EXPECT_THAT(calls, ElementsAre("first", "second", "new", "new", "new"));
}

TEST_F(EventSystemTest, WithoutAnEnabledEventSystemNothingReceivesThePointer) {
    int clicks = 0;
    MakeButton("Play", canvas, {300, 120}, {0, 0}, &clicks);
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap(540, 960);
    EXPECT_EQ(clicks, 0);

    // A second system takes over while the first is off, and keeps the place when it comes back.
    EventSystem* second = MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), second);
    system->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), second);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);

    // A disabled canvas or raycaster takes its canvas off the pointer's way.
    canvas->SetEnabled(false);
    Tap(540, 960);
    canvas->SetEnabled(true);
    canvas->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    Tap(540, 960);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(second->IsPointerOverGameObject());
}

}  // namespace
