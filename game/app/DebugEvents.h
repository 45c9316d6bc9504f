/*
 * Declares the channels by which debug tweaks reach whatever code applies them. The events are
 * static, so sender and subscriber need no reference to each other, and the argument type is the
 * whole contract between them.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace CleanProject {

// Tweaks from the debug options panel.
struct DebugEvents {
    static engine::Event<bool> GUIOptionChanged;
    static engine::Event<engine::Color> BackgroundColorChaged;
    static engine::Event<int> ChangeFOV;
    static engine::Event<int> ChangeCameraX;
    static engine::Event<int> ChangeCameraY;
    static engine::Event<int> ChangeCameraZ;
    static engine::Event<> ResetCameraAngle;
    static engine::Event<bool> Bloom_IsEnabled;
    static engine::Event<float> Bloom_Intencity;
    static engine::Event<float> Bloom_Treshold;
    static engine::Event<float> Bloom_SoftKnee;
    static engine::Event<bool> AO_IsEnabled;
    static engine::Event<float> AO_Intencity;
    static engine::Event<float> AO_Thickness;
    static engine::Event<bool> ColorGrading_IsEnabled;
    static engine::Event<float> ColorGrading_Temperature;
    static engine::Event<float> ColorGrading_Tint;
    static engine::Event<float> ColorGrading_HueShift;
    static engine::Event<float> ColorGrading_Saturation;
    static engine::Event<float> ColorGrading_Contrast;

    // Subscribers share these events across the whole program, so a reset here affects all of
    // them, not just one panel's.
    static void Reset();
};

}  // namespace CleanProject
