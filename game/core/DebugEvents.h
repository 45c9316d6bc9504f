/*
 * Expands one table of interface, camera and post-processing tweaks into a hub of static events.
 * The setters of DebugOptions raise several of them with the newly stored value as payload, and
 * whoever subscribes applies it to the scene. ResetCameraAngle has no payload.
 */
#pragma once

#include "engine/core/Color.h"
#include "game/core/EventHubTable.h"

// Tweaks from the debug options panel.
#define HOPBRAWL_DEBUG_EVENTS(X)            \
    X(GUIOptionChanged, bool)               \
    X(BackgroundColorChaged, engine::Color) \
    X(ChangeFOV, int)                       \
    X(ChangeCameraX, int)                   \
    X(ChangeCameraY, int)                   \
    X(ChangeCameraZ, int)                   \
    X(ResetCameraAngle)                     \
    X(Bloom_IsEnabled, bool)                \
    X(Bloom_Intencity, float)               \
    X(Bloom_Treshold, float)                \
    X(Bloom_SoftKnee, float)                \
    X(AO_IsEnabled, bool)                   \
    X(AO_Intencity, float)                  \
    X(AO_Thickness, float)                  \
    X(ColorGrading_IsEnabled, bool)         \
    X(ColorGrading_Temperature, float)      \
    X(ColorGrading_Tint, float)             \
    X(ColorGrading_HueShift, float)         \
    X(ColorGrading_Saturation, float)       \
    X(ColorGrading_Contrast, float)

namespace CleanProject {

// All members are static, so the temporary DebugEvents{} that ForEachEventHub passes around refers
// to the same events as any other use.
struct DebugEvents {
    HOPBRAWL_EVENT_HUB(DebugEvents, HOPBRAWL_DEBUG_EVENTS)
};

}  // namespace CleanProject
