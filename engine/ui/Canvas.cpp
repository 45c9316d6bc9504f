/*
 * Turns the screen size into pixels per canvas unit. A canvas asks an enabled scaler on its own
 * object at each call, so a change of screen size needs no notification; its stored factor is used
 * only without such a scaler. A scaler that is disabled writes its current result into the canvas,
 * so the switch between the two sources causes no jump. While enabled, a canvas is entered in the
 * UI subsystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UISubsystem.h"

namespace engine {
namespace {

// The accepted values are later divided by, so zero is refused as well as infinity and NaN.
bool PositiveAndFinite(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
        return scaler->ScaleFactorFor(Screen::width(), Screen::height());
    }
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!PositiveAndFinite(factor)) {
        Debug::LogErrorf("canvas '{}': scale factor {} refused, it must be positive", name(),
                         factor);
        return;
    }
    // Stored but without effect while an enabled scaler is present, and overwritten when that
    // scaler is disabled.
    scaleFactor_ = factor;
}

Vector2 Canvas::size() const {
    const float factor = scaleFactor();
    return {static_cast<float>(Screen::width()) / factor,
            static_cast<float>(Screen::height()) / factor};
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    UISubsystem::Get().Add(this);
}

void Canvas::OnDisable() {
    if (UISubsystem* ui = UISubsystem::Find()) ui->Remove(this);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!PositiveAndFinite(resolution.x) || !PositiveAndFinite(resolution.y)) {
        Debug::LogErrorf(
            "canvas scaler '{}': reference resolution {} x {} refused, it must be "
            "positive",
            name(), resolution.x, resolution.y);
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    // NaN is caught first because it compares false with both bounds and would pass through the
    // clamp.
    matchWidthOrHeight_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!PositiveAndFinite(factor)) {
        Debug::LogErrorf("canvas scaler '{}': scale factor {} refused, it must be positive", name(),
                         factor);
        return;
    }
    scaleFactor_ = factor;
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    // For a 1080 x 1920 reference, a 1080 x 2400 screen gives 1 by width and 1.25 by height:
    // Expand returns 1, Shrink 1.25.
    const float byWidth = static_cast<float>(screenWidth) / referenceResolution_.x;
    const float byHeight = static_cast<float>(screenHeight) / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a half-way match fair to both sides: a screen twice as wide
    // and half as high as the reference gets 1, not 1.25.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    // Ratios of 1 and 4 have logarithms 0 and 2; a match of 0.5 blends them to 1, which gives a
    // factor of 2.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
}

void CanvasScaler::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) {
        // ScaleFactorFor is called directly because the canvas's own scaleFactor() passes over a
        // scaler that is not enabled.
        canvas->SetScaleFactor(ScaleFactorFor(Screen::width(), Screen::height()));
    }
}

}  // namespace engine
