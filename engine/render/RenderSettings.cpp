/*
 * Fetches the settings from an engine's subsystems, so the look belongs to an engine, not to a
 * global.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace engine {

RenderSettings& RenderSettings::Of(Engine& engine) {
    return engine.Subsystem<RenderSettings>();
}

RenderSettings& RenderSettings::Current() {
    return Of(Engine::Current());
}

}  // namespace engine
