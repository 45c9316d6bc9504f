/*
 * Defines the debug panel's events, giving each a default handler that does nothing, and resets
 * them all together. No state is kept here besides the events themselves, so a tweak takes effect
 * only through what subscribers do with it.
 */
#include "game/app/DebugEvents.h"

namespace CleanProject {
namespace {
// One empty handler per parameter type is enough, since events of the same type can share it.
void NoBool(bool) {}
void NoInt(int) {}
void NoFloat(float) {}
void NoColor(engine::Color) {}
void Nothing() {}
}  // namespace

engine::Event<bool> DebugEvents::GUIOptionChanged{&NoBool};
engine::Event<engine::Color> DebugEvents::BackgroundColorChaged{&NoColor};
engine::Event<int> DebugEvents::ChangeFOV{&NoInt};
engine::Event<int> DebugEvents::ChangeCameraX{&NoInt};
engine::Event<int> DebugEvents::ChangeCameraY{&NoInt};
engine::Event<int> DebugEvents::ChangeCameraZ{&NoInt};
engine::Event<> DebugEvents::ResetCameraAngle{&Nothing};
engine::Event<bool> DebugEvents::Bloom_IsEnabled{&NoBool};
engine::Event<float> DebugEvents::Bloom_Intencity{&NoFloat};
engine::Event<float> DebugEvents::Bloom_Treshold{&NoFloat};
engine::Event<float> DebugEvents::Bloom_SoftKnee{&NoFloat};
engine::Event<bool> DebugEvents::AO_IsEnabled{&NoBool};
engine::Event<float> DebugEvents::AO_Intencity{&NoFloat};
engine::Event<float> DebugEvents::AO_Thickness{&NoFloat};
engine::Event<bool> DebugEvents::ColorGrading_IsEnabled{&NoBool};
engine::Event<float> DebugEvents::ColorGrading_Temperature{&NoFloat};
engine::Event<float> DebugEvents::ColorGrading_Tint{&NoFloat};
engine::Event<float> DebugEvents::ColorGrading_HueShift{&NoFloat};
engine::Event<float> DebugEvents::ColorGrading_Saturation{&NoFloat};
engine::Event<float> DebugEvents::ColorGrading_Contrast{&NoFloat};

// The loops group events by type because a braced list of pointers needs one common element type.
// An event added to the struct must be added here as well, in the group of its type, or its
// subscribers would outlive a reset.
void DebugEvents::Reset() {
    GUIOptionChanged.Reset();
    BackgroundColorChaged.Reset();
    for (auto* e : {&ChangeFOV, &ChangeCameraX, &ChangeCameraY, &ChangeCameraZ})
        e->Reset();
    ResetCameraAngle.Reset();
    for (auto* e : {&Bloom_IsEnabled, &AO_IsEnabled, &ColorGrading_IsEnabled})
        e->Reset();
    for (auto* e : {&Bloom_Intencity, &Bloom_Treshold, &Bloom_SoftKnee, &AO_Intencity,
                    &AO_Thickness, &ColorGrading_Temperature, &ColorGrading_Tint,
                    &ColorGrading_HueShift, &ColorGrading_Saturation, &ColorGrading_Contrast}) {
        e->Reset();
    }
}

}  // namespace CleanProject
