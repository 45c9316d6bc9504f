#pragma once

namespace engine {

// The shapes a tween's progress can follow. OutQuad is what a tween gets unless told otherwise.
enum class Ease { Linear, InElastic, OutElastic, OutExpo, OutQuad };

// Eased progress for linear progress t. Every ease maps 0 to 0 and 1 to 1 exactly, and holds
// those values outside [0, 1]; the elastic eases swing beyond [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
