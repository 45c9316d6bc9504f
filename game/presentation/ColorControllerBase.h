#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "game/core/ControllerBase.h"

namespace engine {
class Material;
struct Gradient;
}  // namespace engine

namespace CleanProject {

// Owns the sky's brightness and the scene fog: eases the fog towards its targets every frame,
// and plays a darkening flash whenever a fighter fires its special.
class ColorControllerBase : public ControllerBase {
  public:
    static constexpr float kSkyIntensity = 1.6f;
    static constexpr engine::Color kFogColor{0.1921569f, 1, 1, 1};
    static constexpr float kFogDistance = 432.4f;

    // Set by the scene.
    std::shared_ptr<engine::Material> _skyboxMaterial;
    float colorBrightness = 1;  // 0 to 2
    float colorSaturation = 1;  // 0 to 2

    void OnInit() override;
    void OnSubscribeEvents() override;
    void OnUnsubscribeEvents() override;
    void OnTick(float dt) override;

    void PlayerSpecial(bool ai);

    engine::Color fogTarget() const { return _fogColor; }
    float fogDistanceTarget() const { return _fogDistance; }
    float delay() const { return _delay; }

  protected:
    engine::Color GetHSVModifiedColor(engine::Color color, float hueStep) const;
    void ModifyMaterialColor(engine::Material& mat, const std::string& name, engine::Color colorSrc,
                             float multiplier, bool setHSV) const;
    // colorSrc is the colour of key number val of the gradient.
    void SetMaterialColor(engine::Material& mat, const std::string& name,
                          const engine::Gradient& gradient, int val, float multiplier,
                          bool setHSV) const;

  private:
    engine::Color _fogColor = kFogColor;
    float _fogDistance = kFogDistance;
    float _delay = 0;
};

}  // namespace CleanProject
