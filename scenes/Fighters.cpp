/*
 * Builds the two fighters as complete object trees and wires up the references their components
 * need. BuildFighters runs one template for both sides, which differ in type, tags, look table,
 * name label and start position. Within it the root gets its physics parts first and then the
 * fighter component, whose fields are pointed at those parts and at the child objects made by Part
 * and Effect. The opponent receives the player's transform as its target once both exist.
 */
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Sprite.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "scenes/ArenaContent.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The id names the skin object and the portrait and is stored in the fighter's SkinData; the
// colour is shared by the skin's sphere and the portrait.
struct Look {
    const char* id;
    Color body;
};

// The user's looks come first in the menu's order; the opponent draws one of its own at random.
constexpr std::array<Look, 4> kPlayerLooks{{{"Ember", {0.93f, 0.33f, 0.24f, 1}},
                                            {"Tide", {0.20f, 0.52f, 0.90f, 1}},
                                            {"Moss", {0.36f, 0.72f, 0.30f, 1}},
                                            {"Dusk", {0.56f, 0.36f, 0.80f, 1}}}};
constexpr std::array<Look, 4> kEnemyLooks{{{"Brute", {0.40f, 0.40f, 0.42f, 1}},
                                           {"Viper", {0.55f, 0.80f, 0.20f, 1}},
                                           {"Blaze", {0.95f, 0.60f, 0.10f, 1}},
                                           {"Frost", {0.70f, 0.90f, 0.98f, 1}}}};

// Portraits are plain generated images until the art arrives; they live for the whole run. One
// colour needs one pixel: stretched over the portrait's frame it shows the same as any size.
const engine::Sprite* Portrait(const Look& look) {
    // Owns the sprites, because SkinData is given only a raw pointer. Holding them through
    // unique_ptr keeps each sprite's address fixed when the vector grows and moves its elements.
    static std::vector<std::unique_ptr<engine::Sprite>> portraits;
    portraits.push_back(std::make_unique<engine::Sprite>(
        engine::Sprite::Solid(std::string("Portrait_") + look.id, 1, 1, look.body)));
    return portraits.back().get();
}

// Position and scale are local to the parent, so under a fighter's root they are multiplied by
// kFighterScale as well.
GameObject* Part(const char* name, GameObject* parent, Vector3 localPosition, Vector3 scale,
                 engine::MeshShape shape, Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(scale);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->shape = shape;
    mesh->color = color;
    return go;
}

engine::ParticleSystem* Effect(const char* name, GameObject* parent, bool loop, Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = loop;
    ps->startColor = color;
    // The two kinds exclude each other: a looping effect streams 25 particles a second with no
    // burst, while a one-shot has a rate of zero and throws 40 at once.
    ps->burstCount = loop ? 0 : 40;
    ps->ratePerSecond = loop ? 25 : 0;
    ps->startSpeed = loop ? 2 : 12;
    ps->startLifetime = loop ? 0.8f : 0.6f;
    return ps;
}

// Fighter can be any component type that has the underscore fields assigned below; a field missing
// from either type stops the build at compile time.
template <class Fighter>
Fighter* BuildFighter(const char* name, const std::string& tag, const std::string& enemyTag,
                      bool isPlayer, const std::array<Look, 4>& looks, Vector3 position) {
    GameObject* root = GameObject::Create(name);
    root->SetTag(tag);
    engine::Transform* tr = root->transform();
    tr->SetPosition(position);
    tr->SetLocalScale(Vector3::one() * ArenaTuning::kFighterScale);

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(ArenaTuning::kFighterMass);
    body->SetDrag(ArenaTuning::kFighterDrag);
    // Held to the z = 0 plane; the fighter's code turns it.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionZ |
                         engine::RigidbodyConstraints::FreezeRotation);
    auto* collider = root->AddComponent<engine::SphereCollider>();
    collider->SetRadius(CleanProject::Player::kBodyRadius);

    auto* fighter = root->AddComponent<Fighter>();
    // These fields are set after AddComponent has returned, so code that runs while the component
    // is being added cannot rely on them.
    fighter->_isPlayer = isPlayer;
    fighter->_tr = tr;
    fighter->_rb = body;
    fighter->_sphereCollider = collider;
    fighter->_groundTag = kGroundTag;
    fighter->_enemyTag = enemyTag;
    fighter->_deathZone = kDeathZoneTag;

    // Drawn as large as the body collides, so fighters touch where they are seen to touch.
    const float size = 2 * CleanProject::Player::kBodyRadius;
    for (const Look& look : looks) {
        GameObject* skin = Part((std::string("Skin_") + look.id).c_str(), root, {},
                                Vector3::one() * size, engine::MeshShape::Sphere, look.body);
        // The root's scale is multiplied in by hand here, which gives the radius of the body as it
        // stands in the world.
        skin->GetComponent<engine::MeshRenderer>()->blobShadowRadius =
            CleanProject::Player::kBodyRadius * ArenaTuning::kFighterScale;
        skin->SetActive(false);
        fighter->_skinList.push_back(SkinData{look.id, skin, Portrait(look)});
    }
    // Every skin was built switched off, so exactly one is shown at the start. front() needs a
    // non-empty list, which the four-entry look tables guarantee.
    fighter->_skinList.front()._skin->SetActive(true);

    GameObject* eyes = Part("Eyes", root, Vector3{0, 0.25f, -0.45f} * size, {1.2f, 0.4f, 0.2f},
                            engine::MeshShape::Cube, Color::black());
    eyes->SetActive(false);
    fighter->_eyes = eyes;
    for (float side : {-1.0f, 1.0f}) {
        // The sign of side mirrors the fists: the left one sits at x = -0.6 * size and the right
        // one at 0.6 * size, and they enter _hands in that order. Their scale is zero, so they
        // stay unseen until something enlarges them.
        GameObject* fist =
            Part(side < 0 ? "FistLeft" : "FistRight", root, Vector3{0.6f * side, 0, -0.5f} * size,
                 Vector3::zero(), engine::MeshShape::Sphere, Color::white());
        fighter->_hands.emplace_back(fist->transform());
    }

    GameObject* label = GameObject::Create("Name", tr);
    // Half of size is the body's radius, so the label floats 0.45 local units above the top of the
    // sphere.
    label->transform()->SetLocalPosition({0, size * 0.5f + 0.45f, 0});
    label->AddComponent<engine::TextMesh>()->SetText(isPlayer ? "You" : "");
    fighter->_name = label->transform();

    fighter->_specialAttackPS = Effect("SpecialAttackPS", root, false, {1, 0.9f, 0.3f, 1});
    fighter->_specialReadyPS = Effect("SpecialReadyPS", root, true, {0.4f, 0.8f, 1, 1});
    return fighter;
}

}  // namespace

Fighters BuildFighters() {
    Fighters f;
    f.player = BuildFighter<CleanProject::Player>("Player", kPlayerTag, kEnemyTag, true,
                                                  kPlayerLooks, {-4, 6, 0});
    f.enemy = BuildFighter<CleanProject::Enemy>("Enemy", kEnemyTag, kPlayerTag, false, kEnemyLooks,
                                                {4, 6, 0});
    f.enemy->_target = f.player->transform();
    return f;
}

}  // namespace scenes
