#include "game/ui/FadeTransition.h"

#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"

namespace CleanProject {

void FadeTransition::MakeTransition(float time, engine::Vector2, TransitionCallback callback,
                                    bool show) {
    if (!_image) {
        if (callback) callback();
        return;
    }
    engine::Color color = _image->color();
    color.a = show ? 1.0f : 0.0f;
    _image->SetColor(color);
    engine::Tween fade = engine::UITween::Fade(_image.get(), show ? 0.0f : 1.0f, time);
    // A curve without keys reads 0 everywhere and would hold the overlay where it starts.
    if (_transitionCurve.length() > 0) fade.SetEase(_transitionCurve);
    fade.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

}  // namespace CleanProject
