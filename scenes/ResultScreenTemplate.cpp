/*
 * Lays out the result screen: a shade with a win panel and a lose panel over it, both inactive at
 * first. PanelRoot makes what the panels have in common and hands back the card; each builder then
 * puts its texts on the card and its buttons on the panel itself, so buttons are placed from the
 * middle of the screen and texts from the card's top edge. Parts that the panels need later are
 * stored in their fields, and the panels in the screen's. No press is wired to an action here.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/LoosePanel.h"
#include "game/ui/ResultScreen.h"
#include "game/ui/WinPanel.h"
#include "scenes/ScreenTemplates.h"
#include "scenes/ScreenWidgets.h"

namespace scenes {

using namespace widgets;

namespace {

// Centred 120 above the middle and 1160 tall, the card runs from 700 down to -460. The places
// below are fitted to these edges.
const Place kCard{anchor::kCenter, {0, 120}, {900, 1160}, {}};
// Runs from -235 down to -425, so it ends 35 units above the card's lower edge; the offer button,
// from -485 to -635, lies wholly below the card.
const Place kMainButton{anchor::kCenter, {0, -330}, {620, 190}, {}};
// The rewarded offers sit under the main button, kept at zero scale.
const Place kOfferButton{anchor::kCenter, {0, -560}, {620, 150}, {}};

// A panel fills the screen, starts hidden and fully faded; its countdown digits ignore the
// panel's fade, so they stay readable while the panel clears away for the face-off.
template <class Panel>
Panel* PanelRoot(const char* name, engine::Transform* parent, engine::Transform*& card) {
    // The card goes back through the reference parameter because the panel has no field set for it
    // here; the caller's pointer is null until then.
    engine::GameObject* object = Node(name, parent);
    auto* panel = object->AddComponent<Panel>();
    panel->_mainCG = object->AddComponent<engine::CanvasGroup>();
    panel->_mainCG->SetAlpha(0);
    card = Picture("Card", object->transform(), kCard, Look::kCard)->transform();
    engine::Text* timer = CountdownLabel(object->transform());
    timer->gameObject()->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
    panel->_txtTimer = timer;
    // The panel is already inactive when the builders add their texts and buttons, so those are
    // created under an inactive parent.
    object->SetActive(false);
    return panel;
}

// An offer button with its countdown gauge along its lower edge.
engine::Image* OfferGauge(const char* name, engine::Button* offer) {
    // The width of 620 repeats that of kOfferButton and must follow it. Pinned to the bottom, the
    // gauge takes its pivot there too and grows 16 units up into the button.
    engine::Image* gauge =
        Picture(name, offer->transform(), {anchor::kBottom, {0, 0}, {620, 16}, {}}, Look::kGold);
    gauge->SetType(engine::ImageType::Filled);
    return gauge;
}

// The figures start as "0", and the claim button is the only one in view at full scale; the chest
// and the triple claim stay out of sight until they are offered.
CleanProject::WinPanel* BuildWinPanel(engine::Transform* parent) {
    engine::Transform* card = nullptr;
    auto* panel = PanelRoot<CleanProject::WinPanel>("WinPanel", parent, card);
    engine::Transform* object = panel->transform();
    Label("WinTitle", card, {anchor::kTop, {0, -70}, {800, 150}, {}}, "VICTORY!", Look::kTitleSize,
          Look::kGold);
    Label("EarnedCaption", card, {anchor::kTop, {0, -240}, {800, 80}, {}}, "COINS EARNED",
          Look::kSmallSize, Look::kMutedInk);
    panel->_toClaim = Label("ToClaim", card, {anchor::kTop, {0, -320}, {800, 130}, {}}, "0",
                            Look::kTitleSize, Look::kGold);
    // Caption and figure share a row: both are 300 wide and centred at -150 and 150, so they meet
    // in the card's middle.
    Label("BalanceCaption", card, {anchor::kTop, {-150, -480}, {300, 80}, {}}, "BALANCE",
          Look::kSmallSize, Look::kMutedInk);
    panel->_currency =
        Label("Currency", card, {anchor::kTop, {150, -480}, {300, 80}, {}}, "0", Look::kBodySize);

    // Spans 100 to -160, in the gap between the balance row, which ends at 140 (700 - 480 - 80),
    // and the claim button, which starts at -235.
    engine::GameObject* chest = Node("ChestOffer", object);
    widgets::Placed(chest, {anchor::kCenter, {0, -30}, {300, 260}, {}});
    panel->_chest = chest;
    // The button is see-through and covers the whole chest, so it takes the press while the
    // pictures on it let the pointer through. The empty caption leaves out the label.
    panel->_btnChest =
        ActionButton("Chest", chest->transform(), {anchor::kCenter, {}, {300, 260}, {}},
                     engine::Color::clear(), "");
    engine::Transform* chestButton = panel->_btnChest->transform();
    panel->_imageChesLocked =
        Picture("ChestLocked", chestButton, {anchor::kCenter, {}, {240, 180}, {}},
                {0.55f, 0.35f, 0.15f, 1});
    // Lies exactly over the locked picture. It is both disabled and at zero scale, so showing it
    // takes enabling and scaling; the prize below only needs enabling.
    panel->_imageChesUnlocked =
        Picture("ChestUnlocked", chestButton, {anchor::kCenter, {}, {240, 180}, {}}, Look::kGold);
    panel->_imageChesUnlocked->SetEnabled(false);
    panel->_imageChesUnlocked->transform()->SetLocalScale(engine::Vector3::zero());
    panel->_imageUnlockedPrize =
        Picture("ChestPrize", chestButton, {anchor::kCenter, {0, 40}, {110, 110}, {}}, Look::kInk);
    panel->_imageUnlockedPrize->SetEnabled(false);
    chest->SetActive(false);

    panel->_btnClaim = ActionButton("Claim", object, kMainButton, Look::kAction, "CLAIM");
    panel->_btnClaimX3 =
        ActionButton("ClaimX3", object, kOfferButton, Look::kSecondary, "CLAIM x3");
    panel->_btnClaimX3->transform()->SetLocalScale(engine::Vector3::zero());
    // The gauge is a child of the button, so it shrinks and grows with the button's scale.
    panel->_timer = OfferGauge("ClaimX3Timer", panel->_btnClaimX3);
    return panel;
}

// Mirrors the win panel: restart takes the place of the claim and resume that of the triple claim,
// so moving kMainButton or kOfferButton moves both panels' buttons.
CleanProject::LoosePanel* BuildLosePanel(engine::Transform* parent) {
    engine::Transform* card = nullptr;
    auto* panel = PanelRoot<CleanProject::LoosePanel>("LosePanel", parent, card);
    engine::Transform* object = panel->transform();
    Label("LoseTitle", card, {anchor::kTop, {0, -70}, {800, 150}, {}}, "DEFEAT", Look::kTitleSize,
          Look::kDanger);
    Label("LoseHint", card, {anchor::kTop, {0, -260}, {800, 160}, {}},
          "Stay on the arena and push\nyour rival off the edge", Look::kSmallSize, Look::kMutedInk);
    panel->_btnRestart = ActionButton("Restart", object, kMainButton, Look::kAction, "RESTART");
    // Restart starts out refusing presses and has to be made interactable before it works; the
    // claim button has no such step.
    panel->_btnRestart->SetInteractable(false);
    panel->_btnResume = ActionButton("Resume", object, kOfferButton, Look::kSecondary, "RESUME");
    panel->_btnResume->transform()->SetLocalScale(engine::Vector3::zero());
    panel->_timer = OfferGauge("ResumeTimer", panel->_btnResume);
    return panel;
}

}  // namespace

// A shade over the arena and, two seconds after the level's end, a card in the middle: the
// coins earned with the claim button, or the defeat with the restart button. The chest, when
// offered, sits between the figures and the claim.
engine::Template ResultScreenTemplate() {
    return {"ResultScreen", [](engine::GameObject& root) {
                auto* screen = root.AddComponent<CleanProject::ResultScreen>();
                engine::Transform* layout = ScreenRoot(root, *screen);
                // Without a rectangle of its own the shade fills the layout. It is created before
                // the panels, so it lies behind them.
                engine::Image* shade = Node("Shade", layout)->AddComponent<engine::Image>();
                shade->SetColor(Look::kShade);
                shade->SetRaycastTarget(false);
                screen->_winPanel = BuildWinPanel(layout);
                screen->_loosePanel = BuildLosePanel(layout);
            }};
}

}  // namespace scenes
