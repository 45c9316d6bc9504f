#pragma once

#include <memory>
#include <vector>

namespace engine {

// A setting of a post-processing effect: its value, and whether the value overrides the
// renderer's default. The renderer reads Or(default); debug tweaks write value only.
template <class T>
struct ParameterOverride {
    T value{};
    bool overrideState = false;

    T Or(T fallback) const { return overrideState ? value : fallback; }
};

class PostProcessEffectSettings {
  public:
    virtual ~PostProcessEffectSettings() = default;
    // Off, the effect costs nothing: its pass is skipped.
    ParameterOverride<bool> enabled;
    bool IsEnabled() const { return enabled.Or(false); }
};

// Bright parts of the frame bleed light into their surroundings.
class BloomSettings final : public PostProcessEffectSettings {
  public:
    // Renderer defaults for settings that do not override them.
    static constexpr float kIntensity = 0, kThreshold = 1, kSoftKnee = 0.5f;
    ParameterOverride<float> intensity;  // strength of the added glow, 0 and up
    ParameterOverride<float> threshold;  // brightness (0 to 1 and beyond) above which light blooms
    ParameterOverride<float> softKnee;   // 0 hard cut at the threshold, 1 a gradual one
};

// Screen-space darkening of creases and contact areas, from the depth buffer.
class AmbientOcclusionSettings final : public PostProcessEffectSettings {
  public:
    static constexpr float kIntensity = 0, kThicknessModifier = 1, kRadius = 1.5f;
    ParameterOverride<float> intensity;          // 0 to 4: how dark occluded areas get
    ParameterOverride<float> thicknessModifier;  // 1 to 10: how thick surfaces are taken to be
    ParameterOverride<float> radius;             // world units sampled around each pixel
};

// The final colour transform of the frame.
class ColorGradingSettings final : public PostProcessEffectSettings {
  public:
    static constexpr float kTemperature = 0, kTint = 0, kHueShift = 0, kSaturation = 0,
                           kContrast = 0;
    ParameterOverride<float> temperature;  // -100 (blue) to 100 (yellow)
    ParameterOverride<float> tint;         // -100 (green) to 100 (magenta)
    ParameterOverride<float> hueShift;     // degrees, -180 to 180
    ParameterOverride<float> saturation;   // -100 (grey) to 100
    ParameterOverride<float> contrast;     // -100 to 100
};

// The effects a volume applies, at most one of each kind.
class PostProcessProfile {
  public:
    template <class T>
    T* TryGetSettings() const {
        for (const auto& s : settings_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    // The effect of that kind, added when the profile has none.
    template <class T>
    T& AddSettings() {
        if (T* found = TryGetSettings<T>()) return *found;
        settings_.push_back(std::make_unique<T>());
        return static_cast<T&>(*settings_.back());
    }

  private:
    std::vector<std::unique_ptr<PostProcessEffectSettings>> settings_;
};

}  // namespace engine
