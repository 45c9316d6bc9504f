/*
 * Runs the scene fog and the sky's brightness, and gives derived controllers helpers for tinting
 * materials. PlayerSpecial and its tween callback only write the fog targets and _delay; OnTick
 * alone moves the real fog. A flash dims the sky for 0.2 s while the fog closes in black, holds
 * both for 2 s, then brightens the sky over 0.5 s as the fog returns, about 2.7 s in all.
 */
#include "game/presentation/ColorControllerBase.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/ColorHSV.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialTween.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameplayEvents.h"

namespace CleanProject {
namespace {

const std::string kIntensity = "_Intensity";
constexpr float kFlashFogDistance = 60;
constexpr float kDimTime = 0.2f;
constexpr float kHoldTime = 2;
constexpr float kBrightenTime = 0.5f;
constexpr float kFogEaseRate = 50;

}  // namespace

void ColorControllerBase::OnInit() {
    if (_skyboxMaterial) _skyboxMaterial->SetFloat(kIntensity, kSkyIntensity);
}

void ColorControllerBase::OnSubscribeEvents() {
    GameplayEvents::PlayerSpecial += {this, &ColorControllerBase::PlayerSpecial};
}

void ColorControllerBase::OnUnsubscribeEvents() {
    GameplayEvents::PlayerSpecial -= {this, &ColorControllerBase::PlayerSpecial};
}

void ColorControllerBase::OnTick(float dt) {
    // While the hold runs the fog stays frozen where it is, even though the targets already name
    // the normal look.
    if (_delay > 0) {
        _delay -= dt;
        return;
    }
    engine::RenderSettings& scene = engine::RenderSettings::Current();
    // The lerp is unclamped, so t must not pass 1 or the fog would overshoot. A 1/60 s frame gives
    // 0.83; from 0.02 s up the target is reached in one frame.
    const float t = std::clamp(dt * kFogEaseRate, 0.0f, 1.0f);
    scene.fogColor = engine::Color::LerpUnclamped(scene.fogColor, _fogColor, t);
    scene.fogEndDistance += (_fogDistance - scene.fogEndDistance) * t;
}

// Each flash is its own pair of tweens; a later one never stops an earlier one, and the fog
// targets hold whatever the latest step of any flash wrote.
void ColorControllerBase::PlayerSpecial(bool /*ai*/) {
    _fogDistance = kFlashFogDistance;
    _fogColor = engine::Color::black();
    std::shared_ptr<engine::Material> sky = _skyboxMaterial;
    const engine::Ref<ColorControllerBase> self(this);
    // The tween can outlast the controller, so the callback tests self before touching it; the
    // captured sky pointer keeps the material alive.
    engine::MaterialTween::Float(sky, kIntensity, 0, kDimTime).OnComplete([self, sky] {
        if (!self) return;
        self->_fogColor = kFogColor;
        self->_fogDistance = kFogDistance;
        // This matches the delay on the brightening tween below, so fog and sky come back
        // together; change both through kHoldTime.
        self->_delay = kHoldTime;
        engine::MaterialTween::Float(sky, kIntensity, kSkyIntensity, kBrightenTime)
            .SetDelay(kHoldTime);
    });
}

engine::Color ColorControllerBase::GetHSVModifiedColor(engine::Color color, float hueStep) const {
    engine::HSV hsv = engine::RGBToHSV(color);
    hsv.h += hueStep;
    // Past full saturation the channels would go below zero; brightness may go past 1.
    hsv.s = std::clamp(hsv.s * colorSaturation, 0.0f, 1.0f);
    // Saturation 0.8 with colorSaturation 2 gives 1.6, cut to 1 above, while brightness 0.8
    // doubled stays 1.6.
    hsv.v *= colorBrightness;
    return engine::HSVToRGB(hsv, 1);
}

void ColorControllerBase::ModifyMaterialColor(engine::Material& mat, const std::string& name,
                                              engine::Color colorSrc, float multiplier,
                                              bool setHSV) const {
    // Alpha is scaled along with the colour channels, and the HSV step works on the already
    // multiplied colour.
    engine::Color c{colorSrc.r * multiplier, colorSrc.g * multiplier, colorSrc.b * multiplier,
                    colorSrc.a * multiplier};
    if (setHSV) c = GetHSVModifiedColor(c, 0);
    mat.SetColor(name, c);
}

void ColorControllerBase::SetMaterialColor(engine::Material& mat, const std::string& name,
                                           const engine::Gradient& gradient, int val,
                                           float multiplier, bool setHSV) const {
    // The lookup is bounds-checked: a negative val turns into a huge index and is rejected like
    // one past the last key.
    const engine::Color src = gradient.colorKeys.at(static_cast<std::size_t>(val)).color;
    ModifyMaterialColor(mat, name, src, multiplier, setHSV);
}

}  // namespace CleanProject
