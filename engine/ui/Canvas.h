#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// The root of a piece of interface drawn over the whole screen. Its children are laid out in
// canvas units: screen pixels divided by the scale factor, so one layout fits every screen.
// The canvas's own position and rotation are not used; its scale (with its parents') scales
// the whole canvas about the screen's centre, so a screen can shrink away.
//
// Canvases are drawn in order of sortingOrder, and in creation order where that is equal; what
// is drawn later is on top, also for the pointer. A canvas below another canvas is no canvas of
// its own: it lays out and hides its children as part of the outer one.
class Canvas final : public Behaviour {
  public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit: the scaler's when the canvas has an enabled one, else the
    // value last set (by code or by a scaler when it was disabled).
    float scaleFactor() const;
    // Refuses (with an error) anything but a positive, finite factor.
    void SetScaleFactor(float factor);

    // The screen in canvas units.
    Vector2 size() const;
    // No canvas above it.
    bool isRootCanvas() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

enum class CanvasScaleMode {
    ConstantPixelSize,    // the scaler's own scale factor whatever the screen
    ScaleWithScreenSize,  // from the screen's size against the reference resolution
};

enum class ScreenMatchMode {
    // The smaller of the width and height ratios, so the whole reference area stays on screen
    // and the canvas grows along the side where the screen has room to spare.
    Expand,
    // The larger of the two: the canvas is never larger than the reference area.
    Shrink,
    // Between matching the width (0) and the height (1), on a logarithmic scale.
    MatchWidthOrHeight,
};

// Sets its canvas's scale factor from the screen size.
class CanvasScaler final : public Behaviour {
  public:
    CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(CanvasScaleMode mode) { uiScaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    // Refuses (with an error) a size that is not positive and finite.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    // Kept in [0, 1].
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    // The canvas scale for a screen of that many pixels; 1 for a screen without area.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;

  protected:
    // The canvas keeps the scale it had, as common engines do.
    void OnDisable() override;

  private:
    CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080, 1920};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::Expand;
    float matchWidthOrHeight_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine
