#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/PreloadedScreen.h"
#include "scenes/ScreenTemplates.h"
#include "scenes/ScreenWidgets.h"

namespace scenes {

using namespace widgets;

namespace {

constexpr float kBandY = 450;
constexpr float kPortraitX = 270;
// The portraits start off the band's ends and slide to their places.
constexpr float kPortraitStart = 900;

engine::ParticleSystem* Sparkle(const char* name, engine::Transform* parent, engine::Color color) {
    auto* ps = Node(name, parent)->AddComponent<engine::ParticleSystem>();
    ps->loop = true;
    ps->playOnAwake = true;
    ps->burstCount = 0;
    ps->ratePerSecond = 20;
    ps->startSpeed = 150;
    ps->startLifetime = 0.6f;
    ps->gravity = 0;
    ps->startColor = color;
    return ps;
}

}  // namespace

// A face-off band across the upper middle: the two portraits with their names either side of
// "VS", and the tip along the band's lower edge, all clear of the countdown digits below. Nothing
// here takes the pointer, so the menu's character arrows keep working underneath during the
// countdown.
engine::Template PreloadedScreenTemplate() {
    return {
        "PreloadedScreen", [](engine::GameObject& root) {
            auto* screen = root.AddComponent<CleanProject::PreloadedScreen>();
            engine::Transform* layout = ScreenRoot(root, *screen);

            engine::GameObject* band = Node("Band", layout);
            Band(band, kBandY, 700);
            band->AddComponent<engine::Image>()->SetColor(Look::kCard);
            band->GetComponent<engine::Image>()->SetRaycastTarget(false);

            screen->_playerImage =
                Picture("PlayerImage", layout,
                        {anchor::kCenter, {-kPortraitX, kBandY + 90}, {300, 300}, {}}, Look::kInk);
            screen->_playerImage->transform()->SetLocalPosition({-kPortraitStart, 0, 0});
            screen->_enemyImage =
                Picture("EnemyImage", layout,
                        {anchor::kCenter, {kPortraitX, kBandY + 90}, {300, 300}, {}}, Look::kInk);
            screen->_enemyImage->transform()->SetLocalPosition({kPortraitStart, 0, 0});
            screen->_playerPS =
                Sparkle("PlayerPS", screen->_playerImage->transform(), Look::kSecondary);
            screen->_enemyPS = Sparkle("EnemyPS", screen->_enemyImage->transform(), Look::kDanger);

            Label("Versus", layout, {anchor::kCenter, {0, kBandY + 90}, {220, 160}, {}}, "VS",
                  Look::kTitleSize, Look::kGold);
            screen->_playerName = Label(
                "PlayerName", layout, {anchor::kCenter, {-kPortraitX, kBandY - 130}, {420, 90}, {}},
                "You", Look::kBodySize);
            screen->_enemyName = Label("EnemyName", layout,
                                       {anchor::kCenter, {kPortraitX, kBandY - 130}, {420, 90}, {}},
                                       "", Look::kBodySize);
            screen->_tips =
                Label("Tips", layout, {anchor::kCenter, {0, kBandY - 270}, {1000, 90}, {}}, "",
                      Look::kSmallSize, Look::kMutedInk);
        }};
}

}  // namespace scenes
