#include "game/app/RenderBindings.h"

#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

Json OnScreen(const CleanProject::Player* fighter, const engine::Camera* camera) {
    if (!fighter || !camera) return nullptr;
    const engine::Vector3 p = camera->WorldToScreenPoint(fighter->transform()->position());
    return Json::array({p.x, p.y, p.z});
}

Json RenderSection() {
    const engine::Renderer* renderer = engine::Renderer::Find();
    if (!renderer) return nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const CleanProject::Player* player = nullptr;
    const CleanProject::Player* enemy = nullptr;
    for (const CleanProject::Player* p : engine::FindObjectsOfType<CleanProject::Player>()) {
        (p->controlledByPlayer() ? player : enemy) = p;
    }
    Json section;
    section["drawCalls"] = renderer->drawCalls();
    section["framesShown"] = renderer->framesShown();
    section["player"] = OnScreen(player, camera);
    section["enemy"] = OnScreen(enemy, camera);
    return section;
}

}  // namespace

void RegisterRenderBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("render", &RenderSection);
}

}  // namespace hopbrawl
