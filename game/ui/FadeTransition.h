#pragma once

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "game/ui/TransitionHelper.h"

namespace engine {
class Image;
}

namespace CleanProject {

// A full-screen image whose alpha is faded in or out along a designer's curve.
class FadeTransition : public TransitionHelper {
  public:
    // Set by the scene.
    engine::Ref<engine::Image> _image;
    engine::AnimationCurve _transitionCurve;

    void MakeTransition(float time, engine::Vector2 pos, TransitionCallback callback,
                        bool show) override;
};

}  // namespace CleanProject
