#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/MainMenuScreen.h"
#include "scenes/ScreenTemplates.h"
#include "scenes/ScreenWidgets.h"

namespace scenes {

using namespace widgets;

// The title on top, the daily gift in the top-left corner and the balance in the top-right, the
// character arrows either side of the fighter in the middle, the play button at the bottom; the
// countdown digits take the middle once the fighters have left it.
engine::Template MenuScreenTemplate() {
    return {
        "MainMenuScreen", [](engine::GameObject& root) {
            auto* screen = root.AddComponent<CleanProject::MainMenuScreen>();
            engine::Transform* layout = ScreenRoot(root, *screen);

            engine::Transform* coins =
                Picture("Coins", layout, {anchor::kTopRight, {-40, -40}, {340, 110}, {}},
                        Look::kChip)
                    ->transform();
            Picture("CoinIcon", coins, {{0, 0.5f}, {25, 0}, {70, 70}, {}}, Look::kGold);
            screen->_txtCurrency = Label(
                "TxtCurrency", coins, {{1, 0.5f}, {-25, 0}, {220, 100}, {}}, "0", Look::kBodySize);
            screen->_txtCurrency->SetAlignment(engine::TextAlignment::MiddleRight);

            // The title and the daily gift go with the buttons when play is pressed,
            // leaving the upper middle to the face-off.
            engine::GameObject* buttons = Node("Buttons", layout);
            screen->_canvasGroupButtons = buttons->AddComponent<engine::CanvasGroup>();
            Label("Title", buttons->transform(), {anchor::kTop, {0, -230}, {1000, 180}, {}},
                  "HOPBRAWL", Look::kTitleSize, Look::kGold);
            screen->_btnDailyReward = ActionButton("DailyReward", buttons->transform(),
                                                   {anchor::kTopLeft, {40, -40}, {340, 110}, {}},
                                                   Look::kSpecial, "DAILY GIFT", Look::kSmallSize);

            screen->_btnPrevChar = ActionButton("PrevChar", buttons->transform(),
                                                {anchor::kCenter, {-390, -40}, {180, 180}, {}},
                                                Look::kSecondary, "<", Look::kHeadingSize);
            screen->_btnNextChar = ActionButton("NextChar", buttons->transform(),
                                                {anchor::kCenter, {390, -40}, {180, 180}, {}},
                                                Look::kSecondary, ">", Look::kHeadingSize);

            const Place play{anchor::kBottom, {0, 220}, {640, 200}, {}};
            screen->_btnPlay = ActionButton("Play", buttons->transform(), play, Look::kAction, "");
            engine::Image* fill = Picture("PlayFill", screen->_btnPlay->transform(),
                                          {anchor::kCenter, {}, play.size, {}}, Look::kActionFill);
            fill->SetType(engine::ImageType::Filled);
            fill->SetFillMethod(engine::FillMethod::Horizontal);
            screen->_btnImage = fill;
            Label("PlayLabel", screen->_btnPlay->transform(), {anchor::kCenter, {}, play.size, {}},
                  "PLAY", Look::kHeadingSize);

            screen->_txtTimer = CountdownLabel(layout);
        }};
}

}  // namespace scenes
