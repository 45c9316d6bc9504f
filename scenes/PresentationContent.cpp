/*
 * Builds the scene side first (camera rig, sky with fog, post-processing volume, confetti) and
 * then the four controllers under the "Presentation" group, filling their fields with what was
 * just built. The rig's pivot and GameCamera go to the camera controller, the sky material to the
 * colour controller, the volume to the post-processing controller, and the confetti with four
 * effect templates to the particles player. One rendering camera runs through it all: it is the
 * virtual camera's output and its object carries the volume. The sky and fog also go into the
 * current render settings, which are shared outside this code.
 */
#include "scenes/PresentationContent.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FramingStage.h"
#include "engine/render/Material.h"
#include "engine/render/PerlinNoiseChannel.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/VirtualCamera.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/presentation/CameraAspect.h"
#include "game/presentation/CameraControllerBase.h"
#include "game/presentation/CameraPostProcessingController.h"
#include "game/presentation/ColorControllerBase.h"
#include "game/presentation/GameCamera.h"
#include "game/presentation/VirtualCameraShaker.h"
#include "game/presentation/WorldParticlesPlayer.h"
#include "scenes/ArenaContent.h"
#include "scenes/EffectTemplates.h"
#include "scenes/MainLoopGroup.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// A shake at gain 1 moves the shot about half a unit and turns it about a degree, some twenty
// times a second; the punch shake (gains 2 and 0.3) is a short, firm jolt.
engine::NoiseProfile ShakeProfile() {
    // The second number differs on all six axes, so no two axes share a setting. The third axis
    // gets half the first number of the others in position (0.15 against 0.3) and half as much
    // again in rotation (0.9 against 0.6).
    engine::NoiseProfile p;
    p.position[0] = {0.3f, 70};
    p.position[1] = {0.3f, 77};
    p.position[2] = {0.15f, 63};
    p.rotation[0] = {0.6f, 66};
    p.rotation[1] = {0.6f, 74};
    p.rotation[2] = {0.9f, 69};
    return p;
}

// Carries the two parts the camera controller needs out of BuildCameraRig. The pointers are plain
// references; Rig owns neither object.
struct Rig {
    Transform* center = nullptr;
    CleanProject::GameCamera* camera = nullptr;
};

// The pivot, and under it the virtual camera where the arena's camera was placed: 42 units
// back, looking down by 6 degrees at both fighters.
Rig BuildCameraRig(engine::Camera* output, const Fighters& fighters) {
    // The offset and tilt sit on the child, not on the pivot, so turning the pivot swings the
    // virtual camera around it at an unchanged distance.
    GameObject* pivot = GameObject::Create("CameraRig");
    GameObject* vcamObject = GameObject::Create("VirtualCamera", pivot->transform());
    vcamObject->transform()->SetLocalPosition({0, 9, -42});
    vcamObject->transform()->SetLocalEulerAngles({6, 0, 0});

    auto* vcam = vcamObject->AddComponent<engine::VirtualCamera>();
    vcam->output = output;
    auto* framing = vcamObject->AddComponent<engine::FramingStage>();
    framing->targets = {fighters.player->transform(), fighters.enemy->transform()};
    // The body radius is in the fighter's own units; the arena's scale turns it into world units,
    // so the framing keeps the whole enlarged body in mind and not just its centre.
    framing->targetRadius = CleanProject::Player::kBodyRadius * ArenaTuning::kFighterScale;
    framing->trackedObjectOffset = {0, 1.5f, 0};
    // The lower limit repeats the 42 units back given to the virtual camera above; change the two
    // together.
    framing->minimumDistance = 42;
    framing->maximumDistance = 70;
    framing->groupFramingSize = 0.85f;
    vcamObject->AddComponent<engine::PerlinNoiseChannel>()->profile = ShakeProfile();
    auto* shaker = vcamObject->AddComponent<CleanProject::VirtualCameraShaker>();

    // GameCamera is handed the output, the virtual camera and the shaker, so all three must exist
    // before this point.
    auto* game = vcamObject->AddComponent<CleanProject::GameCamera>();
    game->_cam = output;
    game->_vCamera = vcam;
    game->_shaker = shaker;
    auto* aspect = vcamObject->AddComponent<CleanProject::CameraAspectVirtual>();
    aspect->_camera = vcam;
    // The same portrait shape as the screens' reference: 1080 / 1920 = 9 / 16.
    aspect->_targetAspect = {9, 16};
    return {pivot->transform(), game};
}

// Puts one sky material into the render settings and returns it as well, so that the colour
// controller can be given the same material and not a second one.
std::shared_ptr<engine::Material> BuildSky() {
    auto sky = std::make_shared<engine::Material>("Sky");
    // Chosen for the intensity the colour controller gives it (1.6): a deep blue overhead and a
    // pale horizon that stays just under the bloom threshold.
    sky->SetColor("_TopColor", {0.12f, 0.24f, 0.42f, 1});
    // At intensity 1.6 this comes to about (0.64, 0.75, 0.83), and even the blue stays below the
    // 0.85 bloom threshold set in BuildVolume. A brighter horizon or a lower threshold has to be
    // checked against the other.
    sky->SetColor("_HorizonColor", {0.4f, 0.47f, 0.52f, 1});
    sky->SetFloat("_Intensity", 1);
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.skybox = sky;
    look.fog = true;
    // The fog's colour and end distance are taken from the colour controller's own constants, so
    // the scene starts with the values that class defines.
    look.fogColor = CleanProject::ColorControllerBase::kFogColor;
    look.fogStartDistance = 20;
    look.fogEndDistance = CleanProject::ColorControllerBase::kFogDistance;
    return sky;
}

// Sets the value and its override flag together, so neither is forgotten. T is deduced from both
// arguments and they must agree: a float parameter takes 1.0f, while a plain 1 does not compile.
template <class T>
void Override(engine::ParameterOverride<T>& parameter, T value) {
    parameter.value = value;
    parameter.overrideState = true;
}

// Fills a new profile and puts it on a volume added to the camera's own object, so the camera must
// not be null.
engine::PostProcessVolume* BuildVolume(engine::Camera* camera) {
    auto profile = std::make_shared<engine::PostProcessProfile>();
    auto& bloom = profile->AddSettings<engine::BloomSettings>();
    Override(bloom.enabled, true);
    Override(bloom.intensity, 0.8f);
    Override(bloom.threshold, 0.85f);
    Override(bloom.softKnee, 0.5f);
    auto& ao = profile->AddSettings<engine::AmbientOcclusionSettings>();
    Override(ao.enabled, true);
    Override(ao.intensity, 0.8f);
    Override(ao.thicknessModifier, 1.0f);
    // The fighters are about five units across: creases of a few units are what shows.
    Override(ao.radius, 3.0f);
    // The three zeros are marked as overridden too, so all five grading values belong to this
    // profile; only saturation and contrast start away from zero.
    auto& grading = profile->AddSettings<engine::ColorGradingSettings>();
    Override(grading.enabled, true);
    Override(grading.temperature, 0.0f);
    Override(grading.tint, 0.0f);
    Override(grading.hueShift, 0.0f);
    Override(grading.saturation, 10.0f);
    Override(grading.contrast, 10.0f);
    auto* volume = camera->gameObject()->AddComponent<engine::PostProcessVolume>();
    volume->profile = std::move(profile);
    return volume;
}

// Gives each controller an object of its own under the group. Objects are created in the order of
// the calls.
template <class Controller>
Controller* AddController(Transform* group, const char* name) {
    return GameObject::Create(name, group)->AddComponent<Controller>();
}

}  // namespace

// The fighters and the camera must be built already: the rig takes the transforms of both fighters
// as framing targets, and the volume is added to the camera's object.
void BuildPresentationContent(Transform* mainLoop, engine::Camera* camera,
                              const Fighters& fighters) {
    const Rig rig = BuildCameraRig(camera, fighters);
    std::shared_ptr<engine::Material> sky = BuildSky();
    engine::PostProcessVolume* volume = BuildVolume(camera);
    GameObject* confetti = BuildConfettiRig(nullptr);

    Transform* group = MainLoopGroup(mainLoop, "Presentation");
    auto* cameras = AddController<CleanProject::CameraControllerBase>(group, "CameraController");
    cameras->_data = rig.camera;
    cameras->_center = rig.center;
    auto* colors = AddController<CleanProject::ColorControllerBase>(group, "ColorController");
    colors->_skyboxMaterial = std::move(sky);
    auto* post = AddController<CleanProject::CameraPostProcessingController>(
        group, "CameraPostProcessingController");
    post->_volume = volume;
    auto* particles =
        AddController<CleanProject::WorldParticlesPlayer>(group, "WorldParticlesPlayer");
    // These four effects are handed over as templates, whereas the confetti is an object already
    // built above.
    particles->_punchTemplate = PunchBurstTemplate();
    particles->_smokeBurstTemplate = SmokePuffTemplate();
    particles->_spawnTemplate = SpawnFlashTemplate();
    particles->_elimonationTemplate = EliminationSplashTemplate();
    particles->_confettiGO = confetti;
}

}  // namespace scenes
