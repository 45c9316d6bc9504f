#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/ControllerBase.h"

namespace engine {
class PostProcessVolume;
class PostProcessProfile;
class BloomSettings;
class AmbientOcclusionSettings;
class ColorGradingSettings;
}  // namespace engine

namespace CleanProject {

// Lets the debug options change the camera volume's bloom, ambient occlusion and colour
// grading while the game runs. Each tweak writes its value straight into the setting.
class CameraPostProcessingController : public ControllerBase {
  public:
    // Set by the scene.
    engine::Ref<engine::PostProcessVolume> _volume;

    void OnInit() override;
    // The handlers stay for the controller's lifetime: the debug panel can tweak the look while
    // the main loop is switched off. They go with the controller.
    void OnSubscribeEvents() override;

    void BloomIsEnabled(bool value);
    void BloomIntencity(float value);
    void BloomTreshold(float value);
    void BloomSoftKnee(float value);
    void AOIsEnabled(bool value);
    void AOIntencity(float value);
    void AOThickness(float value);
    void ColorGradingIsEnabled(bool value);
    void ColorGradingContrast(float value);
    void ColorGradingSaturation(float value);
    void ColorGradingTemperature(float value);
    void ColorGradingTint(float value);
    void ColorGradingHueShift(float value);

  protected:
    void OnDestroy() override;

  private:
    engine::BloomSettings* Bloom();
    engine::AmbientOcclusionSettings* AmbientOcclusion();
    engine::ColorGradingSettings* ColorGrading();
    void Unsubscribe();

    // The profile is kept so the settings below outlive a change of the volume's profile.
    std::shared_ptr<engine::PostProcessProfile> _profile;
    engine::BloomSettings* _bloom = nullptr;
    engine::AmbientOcclusionSettings* _ambientOcclusion = nullptr;
    engine::ColorGradingSettings* _colorGrading = nullptr;
    bool _subscribed = false;
};

}  // namespace CleanProject
