/*
 * Carries out what the debug panel and the automation ask for. Most value setters go through
 * SetToggle or SetNumber, which store the value in its static field, report the change to the
 * callbacks and then raise an event or change saved progress. Buttons skip the store and the
 * report and act at once. OnStartup hands the one instance to the running engine's registry, and
 * InstallStartup delays that until a scene has loaded.
 */
#include "game/debug/DebugOptions.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/core/DebugEvents.h"
#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/saves/PrefsData.h"
#include "game/saves/SaturatingMath.h"

using CleanProject::DebugEvents;
using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using CleanProject::SettingsEvents;

// The constructor is private, so this is the shared instance. The option values are static; what
// it holds itself are the callbacks.
DebugOptions DebugOptions::Current;

void DebugOptions::OnStartup() {
    engine::DebugOptionsRegistry::Of(engine::Engine::Current()).Register(Current);
}

// Call this before the first scene loads, since a load that is already over does not reach the
// handler.
void DebugOptions::InstallStartup(engine::Engine& engine) {
    // The first scene opens inside Boot, so the first notification is that one.
    auto done = std::make_shared<bool>(false);
    // The handler stays subscribed after its work is done, and the shared flag makes later loads
    // return at once. Each call makes its own flag, so another engine registers the options again.
    engine.sceneLoaded() += [done](engine::Scene, engine::LoadSceneMode) {
        if (*done) return;
        *done = true;
        OnStartup();
    };
}

// Writes the fields directly, without reports or events, so nothing already shown or played
// changes. The scene's fog and the saved progress are left alone as well.
void DebugOptions::Reset() {
    _guiIsEnabled = true;
    _fogIsEnabled = true;
    _musicIsEnabled = true;
    _audioIsEnabled = true;
    _lvIndex = 0;
    _difficulty = 0;
    _fov = 0;
    _bloomIsEnabled = false;
    _bloomIntencity = _bloomTreshold = _bloomSoftKnee = 0;
    _ambientOcclusionIsEnabled = false;
    _ambientOcclusionIntencity = _ambientOcclusionThickness = 0;
    _colorGradingIsEnabled = false;
    _colorGradingTemperature = _colorGradingTint = _colorGradingHue = 0;
    _colorGradingSaturation = _colorGradingContrast = 0;
    Current.PropertyChanged.clear();
    Current.propertyChangedEvent.Reset();
}

// The log line is written before the callbacks run, so it stands ahead of whatever they log. The
// name is the one the setter reports, which can differ from the option's member name:
// _GuiIsEnabled is reported as GUIIsEnabled.
void DebugOptions::OnValueChanged(const std::string& name, const engine::DebugValue& newValue) {
    engine::Debug::Log(
        fmt::format("[Vexlog] {0} value changed to {1}", name, engine::DebugValueText(newValue)));
    OnPropertyChanged(name);
}

void DebugOptions::OnPropertyChanged(const std::string& name) {
    // A callback may add or remove callbacks; this change goes to the ones there now.
    const std::vector<PropertyChangedCallback> callbacks = PropertyChanged;
    // Since the loop runs over the copy, a callback removed by an earlier one is still called this
    // time, and one added now waits for the next change.
    for (const PropertyChangedCallback& callback : callbacks)
        callback(this, name);
    // Subscribers of the interface's event hear of the change after the callbacks in the list.
    propertyChangedEvent(this, engine::PropertyChangedEventArgs{name});
}

// Storing first lets a callback that reads the option see the new state. There is no test for an
// equal value, so setting the same state again reports and acts again.
template <class T>
void DebugOptions::SetToggle(bool& field, const char* reportedAs, bool value, T&& act) {
    field = value;
    OnValueChanged(reportedAs, value);
    act();
}

// With _fov at 0, SetChangeFov(15) runs the callbacks while ChangeFov() still returns 0, then
// stores 15, then raises ChangeFOV(15). The actions read the static field and not the argument, so
// the store has to come before act().
template <class V, class T>
void DebugOptions::SetNumber(V& field, const char* reportedAs, V value, T&& act) {
    OnValueChanged(reportedAs, value);
    field = value;
    act();
}

void DebugOptions::Set_GuiIsEnabled(bool value) {
    SetToggle(_guiIsEnabled, "GUIIsEnabled", value,
              [] { DebugEvents::GUIOptionChanged(_guiIsEnabled); });
}

// A button has no value to keep, so no field is written and no property change is reported.
void DebugOptions::SetBlueBackground() {
    DebugEvents::BackgroundColorChaged(engine::Color{0, 0, 1, 1});
}

void DebugOptions::SetGreenBackground() {
    DebugEvents::BackgroundColorChaged(engine::Color{0, 1, 0, 1});
}

void DebugOptions::SetSkyboxBackground() {
    // Black is the camera's cue to clear to the skybox.
    DebugEvents::BackgroundColorChaged(engine::Color{0, 0, 0, 1});
}

void DebugOptions::SetSetFog(bool value) {
    // It flips the scene's fog; the stored value only tells the panel what was last chosen.
    SetToggle(_fogIsEnabled, "SetFog", value, [] { ToggleSceneFog(); });
}

void DebugOptions::SetToogleMusic(bool value) {
    SetToggle(_musicIsEnabled, "_musicIsEnabled", value,
              [] { SettingsEvents::MusicStateChanged(_musicIsEnabled); });
}

void DebugOptions::SetSoundsMusic(bool value) {
    SetToggle(_audioIsEnabled, "_audioIsEnabled", value,
              [] { SettingsEvents::SoundStateChanged(_audioIsEnabled); });
}

void DebugOptions::SetChangeFov(int value) {
    SetNumber(_fov, "ChangeFov", value, [] { DebugEvents::ChangeFOV(_fov); });
}

// The money is added before the events go out, so a listener that reads the balance finds the 1000
// already in it.
void DebugOptions::AddMoney_1000() {
    PrefsData::Currency::Add(1000);
    // Zero amounts: the listeners only refresh the balance they show.
    GameplayEvents::CashCollected(0);
    GameplayEvents::CashSpent(0);
}

// Writes just the increase-only counter; GameProgress keeps its value and no level is loaded. The
// getter returns the number last entered here, so LoadPrev and LoadNext do not move it.
void DebugOptions::SetSetLevel(int value) {
    SetNumber(_lvIndex, "SetLevel", value,
              [] { PrefsData::LevelSystem::SetGameProgressIncrOnly(_lvIndex); });
}

// The two counters step down separately and each stops at 0: with 0 and 3 they become 0 and 2. The
// level is loaded even if neither moved.
void DebugOptions::LoadPrev() {
    using Levels = PrefsData::LevelSystem;
    if (Levels::GameProgress() > 0) Levels::SetGameProgress(Levels::GameProgress() - 1);
    if (Levels::GameProgressIncrOnly() > 0) {
        Levels::SetGameProgressIncrOnly(Levels::GameProgressIncrOnly() - 1);
    }
    GameEvents::LoadLevel();
}

// Both counters move before LoadLevel is raised, so its subscribers already find the new progress.
// The saturating add keeps a counter at the top of its range from overflowing.
void DebugOptions::LoadNext() {
    using Levels = PrefsData::LevelSystem;
    Levels::SetGameProgress(CleanProject::SaturatingAdd(Levels::GameProgress(), 1));
    Levels::SetGameProgressIncrOnly(CleanProject::SaturatingAdd(Levels::GameProgressIncrOnly(), 1));
    GameEvents::LoadLevel();
}

// The order matters. LoadLevel's default handler clears gameStarted and GameStart's sets it again;
// the other way round, play would be left waiting for a start. LoadPrev and LoadNext raise the
// first event alone and so stop at that waiting state.
void DebugOptions::LaodLevel() {
    GameEvents::LoadLevel();
    GameEvents::GameStart();
}

void DebugOptions::SetChangeDifficulty(int value) {
    // The AI reads the field at its next match set-up.
    SetNumber(_difficulty, "ChangeDifficulty", value, [] {});
}

// Changes the stored progress alone: no event is raised, and _lvIndex still shows the number last
// entered.
void DebugOptions::ResetProgress() {
    PrefsData::LevelSystem::ResetProgress();
}

// The switch and the amounts of an effect are independent here. Setting an intensity does not turn
// the effect on, and turning it off keeps the stored amounts. The ambient occlusion and colour
// grading setters follow the same pattern.
void DebugOptions::SetBloomIsEnabled(bool value) {
    SetToggle(_bloomIsEnabled, "BloomIsEnabled", value,
              [] { DebugEvents::Bloom_IsEnabled(_bloomIsEnabled); });
}

void DebugOptions::SetBloomIntencity(float value) {
    SetNumber(_bloomIntencity, "BloomIntencity", value,
              [] { DebugEvents::Bloom_Intencity(_bloomIntencity); });
}

void DebugOptions::SetBloomTreshold(float value) {
    SetNumber(_bloomTreshold, "BloomTreshold", value,
              [] { DebugEvents::Bloom_Treshold(_bloomTreshold); });
}

void DebugOptions::SetBloomSoftKnee(float value) {
    SetNumber(_bloomSoftKnee, "BloomSoftKnee", value,
              [] { DebugEvents::Bloom_SoftKnee(_bloomSoftKnee); });
}

void DebugOptions::SetAmbientOcclusionIsEnabled(bool value) {
    SetToggle(_ambientOcclusionIsEnabled, "AmbientOcclusionIsEnabled", value,
              [] { DebugEvents::AO_IsEnabled(_ambientOcclusionIsEnabled); });
}

void DebugOptions::SetAmbientOcclusionIntencity(float value) {
    SetNumber(_ambientOcclusionIntencity, "AmbientOcclusionIntencity", value,
              [] { DebugEvents::AO_Intencity(_ambientOcclusionIntencity); });
}

void DebugOptions::SetAmbientOcclusionThickness(float value) {
    SetNumber(_ambientOcclusionThickness, "AmbientOcclusionThickness", value,
              [] { DebugEvents::AO_Thickness(_ambientOcclusionThickness); });
}

void DebugOptions::SetColorGradingIsEnabled(bool value) {
    SetToggle(_colorGradingIsEnabled, "ColorGradingIsEnabled", value,
              [] { DebugEvents::ColorGrading_IsEnabled(_colorGradingIsEnabled); });
}

void DebugOptions::SetColorGradingTemperature(float value) {
    SetNumber(_colorGradingTemperature, "ColorGradingTemperature", value,
              [] { DebugEvents::ColorGrading_Temperature(_colorGradingTemperature); });
}

void DebugOptions::SetColorGradingTint(float value) {
    SetNumber(_colorGradingTint, "ColorGradingTint", value,
              [] { DebugEvents::ColorGrading_Tint(_colorGradingTint); });
}

// The option is called Hue, but the event it raises is HueShift.
void DebugOptions::SetColorGradingHue(float value) {
    SetNumber(_colorGradingHue, "ColorGradingHue", value,
              [] { DebugEvents::ColorGrading_HueShift(_colorGradingHue); });
}

void DebugOptions::SetColorGradingSaturation(float value) {
    SetNumber(_colorGradingSaturation, "ColorGradingSaturation", value,
              [] { DebugEvents::ColorGrading_Saturation(_colorGradingSaturation); });
}

void DebugOptions::SetColorGradingContrast(float value) {
    SetNumber(_colorGradingContrast, "ColorGradingContrast", value,
              [] { DebugEvents::ColorGrading_Contrast(_colorGradingContrast); });
}

// Inverts the flag of the current render settings without looking at _fogIsEnabled, so the result
// depends on what the scene has: fog off becomes on, whichever value was chosen.
void DebugOptions::ToggleSceneFog() {
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.fog = !look.fog;
}
