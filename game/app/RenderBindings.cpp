/*
 * Reports where fighters, buttons and labels appear on the screen, together with the draw
 * counters, as one section of the state snapshot. RenderSection picks the two fighters and the
 * main camera, OnScreen projects each fighter to a screen point, and Shown lists the visible
 * buttons and labels by object name. Without a ShownFrames object the whole section is null.
 */
#include "game/app/RenderBindings.h"

#include <optional>

#include "engine/automation/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShownFrames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIState.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"

namespace hopbrawl {
namespace {

using engine::automation::Json;

// Where the fighter's middle is on the screen (x, y and the depth), and the colour of the look
// it shows.
Json OnScreen(const CleanProject::Player* fighter, const engine::Camera* camera) {
    if (!fighter || !camera) return nullptr;
    const engine::Vector3 p = camera->WorldToScreenPoint(fighter->transform()->position());
    Json entry;
    entry["screen"] = Json::array({p.x, p.y, p.z});
    // Only direct children are searched, and the first active one with a blob shadow supplies the
    // colour. Without such a child the entry has no color key.
    for (const engine::Transform* child : fighter->transform()->children()) {
        const auto* mesh = child->gameObject()->GetComponent<engine::MeshRenderer>();
        if (mesh && mesh->blobShadowRadius > 0 && child->gameObject()->activeInHierarchy()) {
            const engine::Color c = mesh->drawnColor();
            entry["color"] = Json::array({c.r, c.g, c.b});
            break;
        }
    }
    return entry;
}

Json RectJson(const engine::Rect& r) {
    return Json::array({r.x, r.y, r.width, r.height});
}

// The colour drawn last over the middle of an element: its own image's, or a child image's
// that covers it whole (a charge fill that is full).
std::optional<engine::Color> TopColour(const engine::Transform& root, engine::Vector2 centre) {
    // Parents are visited before their children and siblings in order. Each match overwrites the
    // one before, so the last one visited counts as the top.
    std::optional<engine::Color> top;
    const auto visit = [&](const auto& self, const engine::Transform& t) -> void {
        // An inactive object ends the walk for its whole subtree, while a disabled image drops out
        // alone and its children are still visited.
        if (!t.gameObject()->activeInHierarchy()) return;
        const auto* image = t.gameObject()->GetComponent<engine::Image>();
        // A partly filled image may not reach the centre, so it counts only from a fill of 1: at
        // 0.6 the image found before it stays the answer.
        if (image && image->enabled() &&
            (image->type() == engine::ImageType::Simple || image->fillAmount() >= 1) &&
            image->screenRect().Contains(centre)) {
            engine::Color c = image->color();
            // Group fading counts too: an image alpha of 0.8 in a group at 0.5 gives 0.4. A result
            // of 0 leaves the earlier colour in place.
            c.a *= engine::ui::GroupStateOf(*t.gameObject()).alpha;
            if (c.a > 0) top = c;
        }
        for (const engine::Transform* child : t.children())
            self(self, *child);
    };
    visit(visit, root);
    return top;
}

// Where the visible buttons and labels are drawn, and in which colour, by object name.
Json Shown() {
    Json shown = Json::object();
    for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons()) {
        const engine::Button* button = b.button.get();
        if (!button) continue;
        Json entry;
        const engine::Rect rect = engine::ui::PlacementOf(*button->transform()).screenRect();
        entry["rect"] = RectJson(rect);
        if (const std::optional<engine::Color> c = TopColour(*button->transform(), rect.center())) {
            entry["color"] = Json::array({c->r, c->g, c->b, c->a});
        }
        shown[b.name] = entry;
    }
    for (const engine::ui::VisibleText& t : engine::ui::VisibleTexts()) {
        // A label does not replace a button, or an earlier label, that has the same name.
        if (shown.contains(t.name)) continue;
        // The list entry supplies the words, but the rectangle comes from the first Text component
        // with the same name.
        for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
            if (text->name() != t.name) continue;
            shown[t.name] = {{"rect", RectJson(text->screenRect())}, {"text", t.text}};
            break;
        }
    }
    return shown;
}

Json RenderSection() {
    const engine::ShownFrames* renderer = engine::ShownFrames::Find();
    if (!renderer) return nullptr;
    const engine::Camera* camera = engine::Camera::main();
    const CleanProject::Player* player = nullptr;
    const CleanProject::Player* enemy = nullptr;
    // If several fighters fall on one side, the last one found is reported.
    for (const CleanProject::Player* p : engine::FindObjectsOfType<CleanProject::Player>()) {
        (p->controlledByPlayer() ? player : enemy) = p;
    }
    Json section;
    section["drawCalls"] = renderer->drawCalls();
    section["framesShown"] = renderer->framesShown();
    section["player"] = OnScreen(player, camera);
    section["enemy"] = OnScreen(enemy, camera);
    section["shown"] = Shown();
    return section;
}

}  // namespace

void RegisterRenderBindings(engine::automation::Registry& registry) {
    registry.SetStateSection("render", &RenderSection);
}

}  // namespace hopbrawl
