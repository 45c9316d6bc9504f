#pragma once

#include <string>

#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Text;

// Tweens of the interface's own values, made as the transform tweens are: fire-and-forget,
// the component itself as the target (so Tween::Kill(image) stops them), dropped when it is
// destroyed. A missing component is refused with a warning and an empty handle.
//
//     UITween::Fade(group, 1, 0.4f).OnComplete([image] { UITween::FillAmount(image, 1, 0.6f); });
class UITween {
  public:
    // The alpha of an image's or a label's colour; its other channels are left as they are.
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    // The fill stays in [0, 1] whatever the ease does on the way.
    static Tween FillAmount(Image* image, float amount, float duration);
    // The label's text turns into the new one character by character, rich-text tags whole.
    static Tween Text(engine::Text* text, std::string to, float duration, bool richText = true);
};

}  // namespace engine
