#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {

RenderSettings& RenderSettings::Get() {
    return Engine::Current().Subsystem<RenderSettings>();
}

std::shared_ptr<Material> RenderSettings::DefaultSky() {
    auto sky = std::make_shared<Material>("Sky", Color::white());
    sky->SetColor("_SkyColor", {0.26f, 0.52f, 0.92f, 1});
    sky->SetColor("_HorizonColor", {0.78f, 0.88f, 0.98f, 1});
    sky->SetColor("_GroundColor", {0.42f, 0.47f, 0.55f, 1});
    sky->SetFloat("_Intensity", 1);
    return sky;
}

}  // namespace engine
