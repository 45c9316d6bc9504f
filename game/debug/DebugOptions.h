#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/debugpanel/DebugOptionsRegistry.h"

// The run-time options of the debug panel. Every value lives in a static field for this run
// only (nothing is saved); the game itself reads _guiIsEnabled and _difficulty directly.
//
// Toggles store, report, then act; number options report, store, then act, so a number
// option's getter still returns the previous value while its callbacks run.
class DebugOptions final : public engine::IDebugOptionsContainer {
  public:
    // The interface and the fighters' name labels are shown.
    inline static bool _guiIsEnabled = true;
    inline static bool _fogIsEnabled = true;
    inline static bool _musicIsEnabled = true;
    inline static bool _audioIsEnabled = true;
    inline static int _lvIndex = 0;
    // Above 1, replaces the AI's difficulty by 10 minus this value.
    inline static int _difficulty = 0;
    inline static int _fov = 0;
    // The effect options start here, not at the post-processing profile's values, which they
    // replace only once changed.
    inline static bool _bloomIsEnabled = false;
    inline static float _bloomIntencity = 0;
    inline static float _bloomTreshold = 0;
    inline static float _bloomSoftKnee = 0;
    inline static bool _ambientOcclusionIsEnabled = false;
    inline static float _ambientOcclusionIntencity = 0;
    inline static float _ambientOcclusionThickness = 0;
    inline static bool _colorGradingIsEnabled = false;
    inline static float _colorGradingTemperature = 0;
    inline static float _colorGradingTint = 0;
    inline static float _colorGradingHue = 0;
    inline static float _colorGradingSaturation = 0;
    inline static float _colorGradingContrast = 0;

    static DebugOptions Current;

    using PropertyChangedCallback =
        std::function<void(const void* sender, const std::string& propertyName)>;
    std::vector<PropertyChangedCallback> PropertyChanged;

    // Registers Current with the panel of the running engine.
    static void OnStartup();
    // Runs OnStartup once the engine's first scene has loaded.
    static void InstallStartup(engine::Engine& engine);
    // Every field back to its initial value and no callbacks: a fresh launch, for tests.
    static void Reset();

    void OnValueChanged(const std::string& name, const engine::DebugValue& newValue);
    void OnPropertyChanged(const std::string& name);

    const std::vector<engine::DebugOption>& debugOptions() const override;

    // "GUI"
    bool _GuiIsEnabled() const { return _guiIsEnabled; }
    void Set_GuiIsEnabled(bool value);
    // "Background"
    void SetBlueBackground();
    void SetGreenBackground();
    void SetSkyboxBackground();
    bool SetFog() const { return _fogIsEnabled; }
    void SetSetFog(bool value);
    // "Audio"
    bool ToogleMusic() const { return _musicIsEnabled; }
    void SetToogleMusic(bool value);
    bool SoundsMusic() const { return _audioIsEnabled; }
    void SetSoundsMusic(bool value);
    // "Camera"
    int ChangeFov() const { return _fov; }
    void SetChangeFov(int value);
    // "Money"
    void AddMoney_1000();
    // "Level"
    int SetLevel() const { return _lvIndex; }
    void SetSetLevel(int value);
    void LoadPrev();
    void LoadNext();
    void LaodLevel();
    // "Difficulty"
    int ChangeDifficulty() const { return _difficulty; }
    void SetChangeDifficulty(int value);
    // "Reset"
    void ResetProgress();
    // "Bloom"
    bool BloomIsEnabled() const { return _bloomIsEnabled; }
    void SetBloomIsEnabled(bool value);
    float BloomIntencity() const { return _bloomIntencity; }
    void SetBloomIntencity(float value);
    float BloomTreshold() const { return _bloomTreshold; }
    void SetBloomTreshold(float value);
    float BloomSoftKnee() const { return _bloomSoftKnee; }
    void SetBloomSoftKnee(float value);
    // "Ambient Occlusion"
    bool AmbientOcclusionIsEnabled() const { return _ambientOcclusionIsEnabled; }
    void SetAmbientOcclusionIsEnabled(bool value);
    float AmbientOcclusionIntencity() const { return _ambientOcclusionIntencity; }
    void SetAmbientOcclusionIntencity(float value);
    float AmbientOcclusionThickness() const { return _ambientOcclusionThickness; }
    void SetAmbientOcclusionThickness(float value);
    // "Color Grading"
    bool ColorGradingIsEnabled() const { return _colorGradingIsEnabled; }
    void SetColorGradingIsEnabled(bool value);
    float ColorGradingTemperature() const { return _colorGradingTemperature; }
    void SetColorGradingTemperature(float value);
    float ColorGradingTint() const { return _colorGradingTint; }
    void SetColorGradingTint(float value);
    float ColorGradingHue() const { return _colorGradingHue; }
    void SetColorGradingHue(float value);
    float ColorGradingSaturation() const { return _colorGradingSaturation; }
    void SetColorGradingSaturation(float value);
    float ColorGradingContrast() const { return _colorGradingContrast; }
    void SetColorGradingContrast(float value);

  private:
    DebugOptions() = default;
    static void ToggleSceneFog();
    template <class T>
    void SetToggle(bool& field, const char* reportedAs, bool value, T&& act);
    template <class V, class T>
    void SetNumber(V& field, const char* reportedAs, V value, T&& act);
};
