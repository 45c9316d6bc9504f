#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {

// Where an interface element sits within its parent's rectangle, beside its Transform.
//
// The anchors are fractions of the parent's rectangle (0 the left or lower edge, 1 the right or
// upper one). Apart they stretch the element with its parent; together they pin it to one point
// of the parent. sizeDelta is what the element adds to the span between its anchors (with
// equal anchors, simply its size). The pivot, in fractions of the element's own rectangle, is
// the point that sits at the anchors plus anchoredPosition and the point it scales about.
//
// The Transform's local position is added to that place, and its local scale scales the element
// and its children about the pivot, so transform tweens (slides, punches, shrinking) work on
// interface elements while the layout stays the same on every screen. Rotation is not used.
// An object under a canvas without a RectTransform fills its parent's rectangle.
class RectTransform final : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }

    // Its own rectangle in its own units, relative to its pivot.
    Rect rect() const;
    // Where it is on the screen, in pixels from the bottom-left corner. A zero scale anywhere
    // above it, or a size that is not positive, gives a rectangle without area.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 point) const { return screenRect().Contains(point); }

    // Its rectangle (relative to its pivot) within a parent rectangle given relative to the
    // parent's pivot, and where its pivot is in the parent's units.
    Rect RectWithin(const Rect& parent) const;
    Vector2 PivotWithin(const Rect& parent) const;

  private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
};

}  // namespace engine
