#pragma once

#include <functional>

#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "game/core/Singleton.h"

namespace CleanProject {

// The overlay that covers screen changes, reached as TransitionHelper::Instance(): the one in
// the scene (a FadeTransition), or a bare helper that does nothing when the scene has none.
class TransitionHelper : public Singleton<TransitionHelper> {
  public:
    using TransitionCallback = std::function<void()>;

    // show true: the overlay starts opaque and clears over time seconds; false: it closes.
    // pos is where the transition was asked for (the pointer), for overlays that grow from it.
    virtual void MakeTransition(float /*time*/, engine::Vector2 /*pos*/,
                                TransitionCallback /*callback*/, bool /*show*/) {}

    // What the screens ask for: the overlay in the scene starts opaque where the pointer is and
    // clears over time seconds, calling back nobody.
    static void Reveal(float time) {
        if (TransitionHelper* overlay = Instance()) {
            overlay->MakeTransition(time, PointerPosition(), {}, true);
        }
    }

    // Where the pointer is: the place a transition asked for by a press starts from.
    static engine::Vector2 PointerPosition() {
        const engine::Vector3 p = engine::Input::mousePosition();
        return {p.x, p.y};
    }
};

}  // namespace CleanProject
