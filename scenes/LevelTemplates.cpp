/*
 * Turns a fixed table of levels into a catalogue of templates, one per row and in table order. A
 * template does its work when it is run on a root object: it adds the Level component, then the
 * floor, the death zones, the crowd and the clouds. Level has to come first because Audience and
 * Clouds enter their own components in its updatables.
 */
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Level.h"
#include "game/combat/LevelBGAudience.h"
#include "game/combat/LevelBGClouds.h"
#include "game/combat/LevelCatalog.h"
#include "scenes/ArenaContent.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

struct LevelLook {
    const char* name;
    int eliminationsToWin;
    Color floor;
    Color crowd;
    // Must be at least 2, since Audience divides by this count minus one.
    int spectators;
    int clouds;
};

// The first is the gentlest: one elimination wins it.
constexpr std::array<LevelLook, 5> kLevels{{
    {"Meadow", 1, {0.45f, 0.75f, 0.35f, 1}, {0.9f, 0.8f, 0.3f, 1}, 12, 4},
    {"Harbour", 2, {0.55f, 0.45f, 0.35f, 1}, {0.2f, 0.4f, 0.8f, 1}, 16, 5},
    {"Canyon", 2, {0.80f, 0.50f, 0.30f, 1}, {0.8f, 0.3f, 0.2f, 1}, 14, 3},
    {"Rooftop", 3, {0.35f, 0.35f, 0.40f, 1}, {0.9f, 0.9f, 0.9f, 1}, 20, 6},
    {"Glacier", 3, {0.85f, 0.92f, 0.98f, 1}, {0.3f, 0.7f, 0.9f, 1}, 18, 5},
}};

// Makes only something to look at; a caller that needs collision adds the collider itself, as
// Floor does.
GameObject* Block(const char* name, GameObject* parent, Vector3 position, Vector3 size,
                  Color color) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    mesh->color = color;
    return go;
}

void Floor(GameObject& root, const LevelLook& look) {
    const float w = ArenaTuning::kFloorHalfWidth * 2;
    // The block is 2 high and centred at y = -1, so its upper face lies at y = 0.
    GameObject* floor =
        Block("Floor", &root, {0, -1, 0}, {w, 2, ArenaTuning::kFloorDepth}, look.floor);
    floor->SetTag(kGroundTag);
    floor->AddComponent<engine::BoxCollider>();
}

// Under the floor and out at both sides, far enough that no blast reaches it from the arena.
void DeathZone(GameObject& root) {
    const float below = ArenaTuning::kDeathZoneDepth;
    const float side = ArenaTuning::kDeathZoneSide;
    struct Part {
        const char* name;
        Vector3 center, size;
    };
    // Boxes are placed by their centres, so each is pushed outward by half its size. The lower one
    // is 100 high and shifted by 50, which puts its top at -below; the side ones are 50 wide and
    // shifted by 25, which puts their inner faces at -side and side. The extra 100 in the lower
    // box's width carries it out to the outer faces of both side boxes.
    const Part parts[] = {
        {"DeathZoneBelow", {0, -below - 50, 0}, {2 * side + 100, 100, 60}},
        {"DeathZoneLeft", {-side - 25, 40, 0}, {50, 220, 60}},
        {"DeathZoneRight", {side + 25, 40, 0}, {50, 220, 60}},
    };
    for (const Part& p : parts) {
        GameObject* zone = GameObject::Create(p.name, root.transform());
        zone->SetTag(kDeathZoneTag);
        zone->transform()->SetLocalPosition(p.center);
        zone->transform()->SetLocalScale(p.size);
        // As a trigger the zone lets a fighter fall into it instead of holding it up like a floor.
        zone->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    }
}

void Audience(GameObject& root, CleanProject::Level& level, const LevelLook& look) {
    GameObject* stands = GameObject::Create("Audience", root.transform());
    stands->transform()->SetLocalPosition({0, 2, 22});
    auto* audience = stands->AddComponent<CleanProject::LevelBGAudience>();
    for (int i = 0; i < look.spectators; ++i) {
        // Spreads the row evenly from x = -30 to x = 30. With 16 spectators the step is 60 / 15 =
        // 4, so the second stands at -26. Those with an odd index are raised by 1.5.
        const float x =
            -30 + 60.0f * static_cast<float>(i) / static_cast<float>(look.spectators - 1);
        GameObject* fan = Block("Spectator", stands, {x, static_cast<float>(i % 2) * 1.5f, 0},
                                {1.2f, 2, 1.2f}, look.crowd);
        fan->GetComponent<engine::MeshRenderer>()->shape = engine::MeshShape::Capsule;
        audience->_audience.emplace_back(fan->transform());
    }
    level.updatables.emplace_back(audience);
}

void Clouds(GameObject& root, CleanProject::Level& level, const LevelLook& look) {
    GameObject* sky = GameObject::Create("Clouds", root.transform());
    auto* clouds = sky->AddComponent<CleanProject::LevelBGClouds>();
    for (int i = 0; i < look.clouds; ++i) {
        const float fi = static_cast<float>(i);
        // Each cloud is 30 further right and 70 deeper than the one before, with heights cycling
        // through 30, 36 and 42. The fifth (fi = 4) lands at x = 60, y = 36, z = 320.
        GameObject* cloud = Block("Cloud", sky, {-60 + fi * 30, 30 + (i % 3) * 6.0f, 40 + fi * 70},
                                  {12, 4, 8}, Color::white());
        clouds->_clouds.emplace_back(cloud->transform());
    }
    level.updatables.emplace_back(clouds);
}

engine::Template LevelTemplate(const LevelLook& look) {
    // The row is captured by copy, so the template does not depend on the reference passed in when
    // it runs later.
    return {look.name, [look](GameObject& root) {
                auto* level = root.AddComponent<CleanProject::Level>();
                level->eliminationsToWin = look.eliminationsToWin;
                Floor(root, look);
                DeathZone(root);
                Audience(root, *level, look);
                Clouds(root, *level, look);
            }};
}

}  // namespace

std::shared_ptr<const CleanProject::LevelCatalog> LevelCatalogAsset() {
    // Built on the first call and shared from then on, as a local static is initialised once.
    // Callers receive a pointer to a const catalogue, so they cannot change it for each other
    // through it.
    static const std::shared_ptr<const CleanProject::LevelCatalog> catalog = [] {
        auto c = std::make_shared<CleanProject::LevelCatalog>();
        for (const LevelLook& look : kLevels)
            c->_levels.push_back(LevelTemplate(look));
        return c;
    }();
    return catalog;
}

}  // namespace scenes
