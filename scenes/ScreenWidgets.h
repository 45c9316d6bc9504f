#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace CleanProject {
class UIScreen;
}

// Building blocks of the screen templates: one look for every screen, and placements in
// canvas units of the 1080 x 1920 reference, which stays whole on every screen shape.
namespace scenes::widgets {

// Points of the parent's rectangle an element is pinned to.
namespace anchor {
inline constexpr engine::Vector2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};
}  // namespace anchor

// The palette and the type sizes, in canvas units.
struct Look {
    static constexpr engine::Color kInk{1, 1, 1, 1};
    static constexpr engine::Color kMutedInk{0.80f, 0.84f, 0.92f, 1};
    static constexpr engine::Color kGold{1.00f, 0.80f, 0.20f, 1};
    static constexpr engine::Color kCard{0.09f, 0.11f, 0.19f, 0.92f};
    static constexpr engine::Color kChip{0.09f, 0.11f, 0.19f, 0.75f};
    static constexpr engine::Color kShade{0, 0, 0, 0.55f};
    static constexpr engine::Color kAction{0.18f, 0.72f, 0.35f, 1};
    static constexpr engine::Color kActionFill{0.45f, 0.90f, 0.55f, 1};
    static constexpr engine::Color kSecondary{0.23f, 0.40f, 0.85f, 1};
    static constexpr engine::Color kDanger{0.88f, 0.27f, 0.25f, 1};
    static constexpr engine::Color kSpecial{0.95f, 0.55f, 0.10f, 1};

    static constexpr int kCountdownSize = 300;
    static constexpr int kTitleSize = 120;
    static constexpr int kHeadingSize = 96;
    static constexpr int kButtonSize = 80;
    static constexpr int kBodySize = 60;
    static constexpr int kSmallSize = 48;
};

// A rectangle pinned to one point of its parent: size, and where its pivot sits from there.
struct Place {
    engine::Vector2 anchor = anchor::kCenter;
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
    // Defaults to the anchor, so an element pinned to an edge grows inwards.
    std::optional<engine::Vector2> pivot;
};

engine::RectTransform* Placed(engine::GameObject* object, const Place& place);
// Spans the parent's width at one height.
engine::RectTransform* Band(engine::GameObject* object, float y, float height);

// An object without a rectangle fills its parent.
engine::GameObject* Node(const std::string& name, engine::Transform* parent);
engine::Image* Picture(const std::string& name, engine::Transform* parent, const Place& place,
                       engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, const Place& place,
                    const std::string& text, int fontSize, engine::Color color = Look::kInk);
// A coloured button with a caption ("<name>Label") that is part of it.
engine::Button* ActionButton(const std::string& name, engine::Transform* parent, const Place& place,
                             engine::Color color, const std::string& caption,
                             int fontSize = Look::kButtonSize);

// The canvas, scaler and raycaster of a screen on its root, and its content root under it,
// all switched off until the screen is shown. Everything the screen draws goes under one
// "Layout" object in the content root, which follows the debug switch for the interface.
// Returns the layout.
engine::Transform* ScreenRoot(engine::GameObject& root, CleanProject::UIScreen& screen);

// The big 3-2-1 digits, in the same place on every screen that counts down.
engine::Text* CountdownLabel(engine::Transform* parent);

}  // namespace scenes::widgets
