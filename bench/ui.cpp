// The interface's pointer pass over a screen of about thirty elements: a background, a header
// with labels, a grid of buttons with labels, a gauge and a full-screen fade overlay.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/UI.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Sets size and position together; the position is an offset within the parent, so a moved parent
// carries its children along.
engine::RectTransform* Element(const char* name, engine::Transform* parent, Vector2 size,
                               Vector2 position) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Kept outside the functions so that the buttons' listeners, which capture nothing, can reach it.
// It is never reset and runs on across both benchmarks.
int clicks = 0;

void BuildScreen() {
    GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* canvas = canvasObject->transform();

    auto* background = Element("Background", canvas, {1080, 1920}, {});
    background->gameObject()->AddComponent<engine::Image>();
    auto* header = Element("Header", background->transform(), {1000, 200}, {0, 800});
    header->gameObject()->AddComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) {
        // The three labels stand at x = -320, 0 and 320; at 300 wide that leaves gaps of 20.
        Element("TxtHeader", header->transform(), {300, 100}, {-320.0f + 320 * i, 0})
            ->gameObject()
            ->AddComponent<engine::Text>()
            ->SetText("250");
    }
    auto* grid = Element("Grid", background->transform(), {1000, 1200}, {0, -100});
    grid->gameObject()->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 12; ++i) {
        // Three columns by four rows: i = 4 gives column 1 and row 1, which is (0, 150) in the
        // grid. Cells of 300 by 250 at steps of 330 by 300 do not overlap.
        auto* cell = Element("Btn", grid->transform(), {300, 250},
                             {-330.0f + 330 * (i % 3), 450.0f - 300 * (i / 3)});
        cell->gameObject()->AddComponent<engine::Image>();
        cell->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([] { ++clicks; });
        // The label lies over its button, so it is taken out of hit testing and the press reaches
        // the cell.
        Element("Label", cell->transform(), {250, 80}, {})
            ->gameObject()
            ->AddComponent<engine::Text>()
            ->SetRaycastTarget(false);
    }
    auto* gauge = Element("Gauge", background->transform(), {800, 40}, {0, -850});
    gauge->gameObject()->AddComponent<engine::Image>()->SetFillAmount(0.5f);
    auto* fade = GameObject::Create("Fade", canvas)->AddComponent<engine::Image>();
    // The overlay covers the screen; as a raycast target it would take the presses meant for the
    // buttons.
    fade->SetRaycastTarget(false);
}

// The pass alone, on a frame with a press and on one with its release: a click every two.
void BM_PointerPassThirtyElements(benchmark::State& state) {
    engine::Engine engine(std::make_unique<engine::HeadlessPlatform>());
    engine.RegisterScene("Bench", BuildScreen);
    engine.Boot("Bench");
    // Looked up only after Boot, since the scene's builder creates the event system.
    engine::EventSystem* system = engine::EventSystem::current();
    engine::InputState& input = engine.input();
    // The middle of a 1080 by 1920 screen. Button 4 has its centre 150 - 100 = 50 units from this
    // point vertically and reaches 125 each way, so the point is inside it.
    input.x = 540;  // over the middle button of the grid
    input.y = 960;
    bool press = true;
    for (auto _ : state) {
        // No frame runs in this loop, so the flags are set by hand, with exactly one of press and
        // release true each time.
        input.pressedThisFrame = press;
        input.releasedThisFrame = !press;
        input.changedThisFrame = true;
        press = !press;
        system->Process();
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_PointerPassThirtyElements);

// A whole headless frame with that screen, the pointer pressed or released each frame.
void BM_FrameWithThirtyElements(benchmark::State& state) {
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    // Taken before the move empties the local pointer; the engine owns the object from then on, so
    // this stays valid as long as the engine does.
    engine::HeadlessPlatform* headless = platform.get();
    engine::Engine engine(std::move(platform));
    engine.RegisterScene("Bench", BuildScreen);
    engine.Boot("Bench");
    bool press = true;
    for (auto _ : state) {
        headless->Inject(
            {press ? engine::PointerAction::Press : engine::PointerAction::Release, 540, 960});
        press = !press;
        engine.RunFrame();
    }
    benchmark::DoNotOptimize(clicks);
}
BENCHMARK(BM_FrameWithThirtyElements);

}  // namespace
