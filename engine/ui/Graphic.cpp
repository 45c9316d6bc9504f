/*
 * Answers where a graphic is by looking through its object and ancestors at each call, with
 * nothing cached, and holds the checked setters of images and text.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return ui::RootCanvasOf(*gameObject());
}

Rect Graphic::screenRect() const {
    // Climbs the hierarchy and works back down each time; for many graphics of one canvas, a
    // single LayOutCanvas pass does less work.
    return ui::PlacementOf(*transform()).screenRect();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    rt->SetSizeDelta({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Text::SetFontSize(int size) {
    if (size < 1) {
        Debug::LogErrorf("text '{}': font size {} refused, it must be at least 1", name(), size);
        // The former size stays in force.
        return;
    }
    fontSize_ = size;
}

}  // namespace engine
