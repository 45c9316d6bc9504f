#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/GameFixture.h"

namespace CleanProject {
class GUIController;
class UIScreen;
}  // namespace CleanProject

namespace testing_support {

// One raise of a hub event the screens take part in, as a test sees it.
struct FlowEvent {
    std::string name;  // "PreloadGame", "ClaimFinalMoney", ...
    double time = 0;   // game time of the raise
    int arg = 0;       // the int payload where there is one
};

// The whole game with its interface, driven as a player drives it: by clicking buttons by name.
class ScreenTest : public GameTest {
  protected:
    explicit ScreenTest(std::uint32_t seed = 1, engine::ScreenSize screen = {}, int fps = 60);
    ~ScreenTest() override;

    CleanProject::GUIController& gui() const;
    // The screen the manager shows, as its class name ("GameScreen"), or "" for none.
    std::string ActiveScreen() const;
    template <class T>
    T* Find() const {
        return engine::FindObjectOfType<T>();
    }

    // A press in the next frame and its release in the one after, at the centre of the active,
    // interactable button of that name; false (and nothing pressed) when there is none.
    bool Click(const std::string& name);
    // Whether a button of that name is shown and can be pressed.
    bool Clickable(const std::string& name) const;
    // The text of the visible label of that name (the topmost one), if one is visible.
    std::optional<std::string> Label(const std::string& name) const;
    // Frames until the condition holds, for at most that much game time; whether it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    // Every raise since the test began of the flow and coin events, in raising order.
    const std::vector<FlowEvent>& events() const { return *events_; }
    std::vector<std::string> EventNames() const;
    // The first raise of that name at or after game time from, if any.
    std::optional<FlowEvent> First(const std::string& name, double from = 0) const;

  private:
    std::shared_ptr<std::vector<FlowEvent>> events_ = std::make_shared<std::vector<FlowEvent>>();
};

}  // namespace testing_support
