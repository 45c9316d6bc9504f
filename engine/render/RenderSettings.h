#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"

namespace engine {

class Engine;
class Material;

// The scene-wide look: linear fog and the sky drawn behind a camera that clears to the skybox.
// One per run, so every run (every test) starts from the same look; the scene sets it up and
// the game's controllers change it. The renderer only reads it.
class RenderSettings final : public FrameSubsystem {
  public:
    static RenderSettings& Of(Engine& engine);
    // Of the running engine.
    static RenderSettings& Current();

    bool fog = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Fog is linear between the two distances from the camera.
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    // The sky material; its "_Intensity" scales the sky's brightness. None draws no sky.
    std::shared_ptr<Material> skybox;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
    // The one directional light, pointing from the light into the scene.
    Vector3 lightDirection{0.35f, -0.8f, 0.5f};
    Color lightColor{1, 0.97f, 0.92f, 1};
};

}  // namespace engine
