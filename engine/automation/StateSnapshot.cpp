/*
 * Builds one flat JSON object from the engine's clocks, then asks each registered section for its
 * value at the moment of the call.
 */
#include "engine/automation/StateSnapshot.h"

#include "engine/automation/Guard.h"
#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"

namespace engine::automation {

Json StateSnapshot(Engine& engine, const Registry& registry) {
    const TimeState& time = engine.time();
    Json state;
    state["ok"] = true;
    state["frame"] = time.frameCount;
    state["time"] = time.time;
    state["unscaledTime"] = time.unscaledTime;
    state["timeScale"] = time.timeScale;
    state["fixedDeltaTime"] = time.fixedDeltaTime;
    for (const StateSection& section : registry.stateSections()) {
        // An empty provider is tested for first because calling an empty std::function throws.
        // Sections share the object with the clocks, so their keys need to differ from those
        // above.
        state[section.key] =
            section.provider
                ? Guard(fmt::format("state: the section \"{}\"", section.key), section.provider)
                : Json(nullptr);
    }
    return state;
}

}  // namespace engine::automation
