#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

float EaseValue(Ease ease, float t) {
    // The end points are pinned here: the exponential curve only approaches its end, and a tween
    // must land exactly on the value it was asked for.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return easing::linearEasing::run(t, 0.0f, 1.0f);
        case Ease::InElastic:
            return easing::elasticInEasing::run(t, 0.0f, 1.0f);
        case Ease::OutElastic:
            return easing::elasticOutEasing::run(t, 0.0f, 1.0f);
        case Ease::OutExpo:
            return easing::exponentialOutEasing::run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return easing::quadraticOutEasing::run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace engine
