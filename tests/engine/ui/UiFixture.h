/*
 * Runs interface tests on an engine with a headless platform: SetUp boots it, the static builders
 * put a canvas, elements and an event system into the empty scene, and the test then drives
 * frames. Pointer input goes into the platform's queue through Press and Release, and each of them
 * runs one frame after injecting. The builders take no engine argument, so they belong after
 * StartEngine. A canvas has to come first, since elements are created under a parent component.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UI.h"
#include "tests/support/EngineFixture.h"

namespace ui_test {

// A headless engine with a screen of the test's choosing, an empty scene, and helpers to put
// interface elements on it.
class UiTest : public ::testing::Test {
  protected:
    // Ends the engine while log still exists; platform_ dangles from here on, because the engine
    // owns the platform.
    ~UiTest() override { engine_.reset(); }

    void StartEngine(int width = 1080, int height = 1920) {
        // A test may call this again for another screen size. The old engine goes first, so that
        // two engines never exist side by side.
        engine_.reset();
        auto platform =
            std::make_unique<engine::HeadlessPlatform>(60, engine::ScreenSize{width, height});
        // The raw pointer has to be taken before the move on the next line empties platform.
        platform_ = platform.get();
        engine_ = std::make_unique<engine::Engine>(std::move(platform), 1);
        engine_->RegisterScene("Test", [] {});
        engine_->Boot("Test");
    }
    void SetUp() override { StartEngine(); }

    engine::HeadlessPlatform& platform() { return *platform_; }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame();
    }

    // A canvas with the default scaler and a raycaster.
    static engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* object = engine::GameObject::Create(name);
        auto* canvas = object->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<engine::CanvasScaler>();
        object->AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }

    // Both anchors are set to the same point, so the size delta is the element's own size and does
    // not depend on the parent's.
    static engine::RectTransform* Element(const std::string& name, engine::Component* parent,
                                          engine::Vector2 size, engine::Vector2 position = {},
                                          engine::Vector2 anchor = {0.5f, 0.5f},
                                          engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto* object = engine::GameObject::Create(name, parent->transform());
        auto* rt = object->AddComponent<engine::RectTransform>();
        rt->SetAnchors(anchor, anchor);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    template <class G = engine::Image>
    static G* Graphic(const std::string& name, engine::Component* parent, engine::Vector2 size,
                      engine::Vector2 position = {}) {
        return Element(name, parent, size, position)->gameObject()->template AddComponent<G>();
    }

    // The listener keeps the clicks pointer, so the counter must outlive the button; null leaves
    // the button without a listener.
    static engine::Button* MakeButton(const std::string& name, engine::Component* parent,
                                      engine::Vector2 size, engine::Vector2 position, int* clicks) {
        auto* image = Graphic(name, parent, size, position);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    static engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    // A press at (x, y) in the next frame and its release in the frame after.
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    void Press(float x, float y) {
        platform().Inject({engine::PointerAction::Press, x, y});
        Frames();
    }
    void Release(float x, float y) {
        platform().Inject({engine::PointerAction::Release, x, y});
        Frames();
    }

    testing_support::LogCapture log;

  private:
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

// Compares the four edges, so a wrong pivot shows up even when the size is right.
inline void ExpectRectNear(engine::Rect actual, engine::Rect expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.xMin(), expected.xMin(), eps);
    EXPECT_NEAR(actual.yMin(), expected.yMin(), eps);
    EXPECT_NEAR(actual.xMax(), expected.xMax(), eps);
    EXPECT_NEAR(actual.yMax(), expected.yMax(), eps);
}

}  // namespace ui_test
