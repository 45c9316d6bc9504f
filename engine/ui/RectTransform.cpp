/*
 * Turns anchors, pivot and size into rectangles: the two Within functions do the arithmetic for a
 * given parent, while rect and screenRect take the finished placement from the layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"

namespace engine {

Rect RectTransform::rect() const {
    return ui::PlacementOf(*transform()).rect;
}

Rect RectTransform::screenRect() const {
    return ui::PlacementOf(*transform()).screenRect();
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    // Anchors at 0.25 and 0.75 in a parent 400 wide, with a sizeDelta of 20, give 220; a pivot of
    // 0.5 then puts x at -110.
    const float width = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float height = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

Vector2 RectTransform::PivotWithin(const Rect& parent) const {
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return Vector2{parent.x + parent.width * ax, parent.y + parent.height * ay} + anchoredPosition_;
}

}  // namespace engine
