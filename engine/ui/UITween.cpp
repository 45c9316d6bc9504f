/*
 * Builds tweens for interface components from a getter, a setter, an end value and a duration, and
 * passes them to the general Tween functions. Each function first runs its component through
 * Present, so a null one ends in a logged warning and an empty handle before any lambda can
 * capture it.
 */
#include "engine/ui/UITween.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool Present(const void* component, const char* what) {
    if (component) return true;
    Debug::LogWarningf("tween on a missing {} ignored", what);
    return false;
}

}  // namespace

Tween UITween::Fade(Graphic* graphic, float alpha, float duration) {
    if (!Present(graphic, "graphic")) return {};
    // The lambdas hold the bare pointer, so they depend on the graphic also being the target: the
    // tween is dropped with it and does not call them afterwards.
    return Tween::Fade(
        graphic, [graphic] { return graphic->color(); },
        [graphic](const Color& c) { graphic->SetColor(c); }, alpha, duration);
}

Tween UITween::Fade(CanvasGroup* group, float alpha, float duration) {
    if (!Present(group, "canvas group")) return {};
    return Tween::To<float>(
        group, [group] { return group->alpha(); }, [group](const float& a) { group->SetAlpha(a); },
        alpha, duration);
}

Tween UITween::FillAmount(Image* image, float amount, float duration) {
    if (!Present(image, "image")) return {};
    return Tween::To<float>(
        image, [image] { return image->fillAmount(); },
        [image](const float& f) { image->SetFillAmount(f); }, amount, duration);
}

Tween UITween::Text(engine::Text* text, std::string to, float duration, bool richText) {
    if (!Present(text, "text")) return {};
    return Tween::Text(
        text, [text] { return text->text(); }, [text](const std::string& s) { text->SetText(s); },
        std::move(to), duration, richText);
}

}  // namespace engine
