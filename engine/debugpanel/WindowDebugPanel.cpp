/*
 * Joins the panel to a real window. Pointer events pass through a filter that lets the panel claim
 * its own gestures, BeforeUpdate then lays the widgets out and runs them, and a renderer overlay
 * draws the result later. Until Attach has connected a window, BeforeUpdate returns at once. The
 * ImGui backends work on whichever context is current, so calls to them are made with the panel's
 * own context in place.
 */
#include "engine/debugpanel/WindowDebugPanel.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/debugpanel/DebugOptionsRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Runs `work` with the panel's ImGui context current, and puts the previous one back.
template <class F>
void InContext(ImGuiContext* context, F&& work) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    work();
    // With no previous context the panel's stays current, so ImGui is not left without one.
    ImGui::SetCurrentContext(previous ? previous : context);
}

}  // namespace

WindowDebugPanel& WindowDebugPanel::Attach(Engine& engine, SdlPlatform& window,
                                           Renderer& renderer) {
    WindowDebugPanel& host = engine.Subsystem<WindowDebugPanel>();
    // window_ is set only once the backends have started, so a repeated Attach returns the
    // connected panel unchanged, whatever window it is given.
    if (!host.window_) host.Connect(engine, window, renderer);
    return host;
}

WindowDebugPanel* WindowDebugPanel::Find() {
    return Engine::Current().FindSubsystem<WindowDebugPanel>();
}

void WindowDebugPanel::Connect(Engine& engine, SdlPlatform& window, Renderer& renderer) {
    bool started = false;
    InContext(panel_.context(), [&] {
        if (!ImGui_ImplSDL2_InitForOpenGL(window.window(), window.glContext())) return;
        if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
            // The SDL backend is already running here, and backends_ stays false, so the
            // destructor would not shut it down.
            ImGui_ImplSDL2_Shutdown();
            return;
        }
        started = true;
    });
    // Thrown after InContext has returned; an exception from inside the lambda would skip putting
    // the previous context back.
    if (!started) throw std::runtime_error("the debug panel cannot draw on this window");
    backends_ = true;
    engine_ = &engine;
    window_ = &window;
    window.SetPointerFilter([this](std::vector<PointerEvent> events) {
        return panel_.Route(events, engine_->time().unscaledTime, window_->screen());
    });
    // The game has no use for the wheel; the panel scrolls with it when taller than the window.
    window.SetEventHook([this](const SDL_Event& event) {
        if (event.type == SDL_MOUSEWHEEL && panel_.open())
            panel_.Scroll(static_cast<float>(event.wheel.y));
        return false;
    });
    overlay_ = renderer.AddOverlay([this](int, int) { Draw(); });
    DebugPanel::SetInWindow(&panel_);
}

WindowDebugPanel::~WindowDebugPanel() {
    // A different panel may have been set since, and that one is left in place.
    if (DebugPanel::InWindow() == &panel_) DebugPanel::SetInWindow(nullptr);
    if (window_) {
        // Both callbacks capture this, so they are cleared before the panel is gone.
        window_->SetPointerFilter({});
        window_->SetEventHook({});
    }
    // The renderer was made first and goes last, so it is still there.
    if (Renderer* renderer = Renderer::Find(); renderer && overlay_)
        renderer->RemoveOverlay(overlay_);
    if (backends_) {
        // panel_ is destroyed after this body, so its context still exists for the backends, which
        // stop in the reverse order of their start.
        InContext(panel_.context(), [] {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        });
    }
}

void WindowDebugPanel::BeforeUpdate() {
    if (!window_) return;
    // Toggled ahead of Build, so F1 shows or hides the panel in this same frame.
    if (Input::GetKeyDown(Key::F1)) panel_.Toggle();
    panel_.Build(DebugOptionsRegistry::Of(*engine_), window_->screen(),
                 engine_->time().unscaledDeltaTime, [] {
                     ImGui_ImplOpenGL3_NewFrame();
                     ImGui_ImplSDL2_NewFrame();
                 });
}

void WindowDebugPanel::Draw() {
    ImDrawData* data = panel_.drawData();
    // Null when the last Build found the panel closed.
    if (!data) return;
    InContext(panel_.context(), [data] { ImGui_ImplOpenGL3_RenderDrawData(data); });
}

}  // namespace engine
