#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/GameScreen.h"
#include "scenes/ScreenTemplates.h"
#include "scenes/ScreenWidgets.h"

namespace scenes {

using namespace widgets;

namespace {

// As many as the most eliminations a level of the catalogue asks for.
constexpr int kMarksPerSide = 3;
constexpr float kIconSize = 160;
constexpr float kMarkSize = 64;
constexpr float kMarkSpacing = 80;

// Marks run from the portrait towards the middle of the top edge.
void Marks(const std::string& side, engine::Transform* parent, engine::Vector2 corner, float step,
           std::vector<engine::Ref<engine::GameObject>>& marks) {
    for (int i = 0; i < kMarksPerSide; ++i) {
        const float x = (kIconSize + 70 + kMarkSpacing * static_cast<float>(i)) * step;
        engine::Image* mark =
            Picture(side + "Mark" + std::to_string(i + 1), parent,
                    {corner, {x, -120}, {kMarkSize, kMarkSize}, engine::Vector2{0.5f, 0.5f}},
                    Look::kDanger);
        mark->gameObject()->SetActive(false);
        marks.emplace_back(mark->gameObject());
    }
}

}  // namespace

// Portraits in the top corners with each side's elimination marks beside them, and the special
// button at the bottom in the middle. The middle of the screen is left free: presses there are
// the fighter's dashes.
engine::Template GameScreenTemplate() {
    return {"GameScreen", [](engine::GameObject& root) {
                auto* screen = root.AddComponent<CleanProject::GameScreen>();
                engine::Transform* layout = ScreenRoot(root, *screen);
                // The in-game screen follows the switch through its whole content root, at
                // every change, so that it comes back in the middle of a level too.
                screen->_uiToDisable.clear();

                screen->_playerIcon =
                    Picture("PlayerIcon", layout,
                            {anchor::kTopLeft, {40, -40}, {kIconSize, kIconSize}, {}}, Look::kInk);
                screen->_enemyIcon = Picture(
                    "EnemyIcon", layout,
                    {anchor::kTopRight, {-40, -40}, {kIconSize, kIconSize}, {}}, Look::kInk);
                Marks("Player", layout, anchor::kTopLeft, 1, screen->_playerDeaths);
                Marks("Enemy", layout, anchor::kTopRight, -1, screen->_enemyDeaths);

                const Place special{anchor::kBottom, {0, 140}, {260, 260}, {}};
                screen->_btnSpecial = ActionButton("Special", layout, special, Look::kSpecial, "");
                screen->_btnSpecial->SetInteractable(false);
                engine::Transform* button = screen->_btnSpecial->transform();
                engine::Image* gauge = Picture(
                    "SpecialGauge", button, {anchor::kCenter, {}, special.size, {}}, Look::kGold);
                gauge->SetType(engine::ImageType::Filled);
                gauge->SetFillMethod(engine::FillMethod::Radial360);
                gauge->SetFillAmount(0);
                screen->_fillImage = gauge;
                Label("SpecialLabel", button, {anchor::kCenter, {}, special.size, {}}, "SPECIAL",
                      Look::kSmallSize);

                engine::GameObject* ready = Node("SpecialReadyFX", button);
                auto* glow = ready->AddComponent<engine::ParticleSystem>();
                glow->loop = true;
                glow->playOnAwake = true;
                glow->burstCount = 0;
                glow->ratePerSecond = 30;
                glow->startSpeed = 200;
                glow->startLifetime = 0.5f;
                glow->gravity = 0;
                glow->startColor = Look::kGold;
                ready->SetActive(false);
                screen->_psSpecialReady = ready;
            }};
}

}  // namespace scenes
