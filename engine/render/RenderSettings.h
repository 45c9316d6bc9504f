#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

// The scene-wide look of the world: fog, the sky, the light. One per run, so every run starts
// from the same defaults; the values live here whether or not anything draws them, so a
// headless run and the automation state see what a window would show.
class RenderSettings final : public FrameSubsystem {
  public:
    // The running engine's, made on first use.
    static RenderSettings& Get();

    // Linear fog from fogStartDistance (clear) to fogEndDistance (all fog colour), measured
    // from the camera, applied to everything drawn in the world but the sky.
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    // The sky for cameras that clear to the skybox: a vertical gradient of the material's
    // "_SkyColor" (overhead), "_HorizonColor" and "_GroundColor" (below the horizon), scaled
    // by its "_Intensity".
    std::shared_ptr<Material> skybox = DefaultSky();

    // One directional light, pointing from the light into the scene, and the ambient light.
    Vector3 lightDirection{0.35f, -0.8f, 0.5f};
    Color lightColor{1, 0.97f, 0.92f, 1};
    Color ambientLight{0.46f, 0.48f, 0.55f, 1};

    static std::shared_ptr<Material> DefaultSky();
};

}  // namespace engine
