/*
 * Offers a prize once per calendar day and keeps a streak that picks which one. The day of the
 * last claim and the place in the streak live in PlayerPrefs, and what can be claimed is worked
 * out from them and today() on each query. Show builds the window on first use and fills in the
 * prize; its buttons lead to Claim, which hides the window and calls ClaimPrize, or to Hide.
 */
#include "engine/services/DailyRewards.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

GameObject* Element(const char* name, Transform* parent, Vector2 size, Vector2 position) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 position,
            const std::string& text, int fontSize) {
    auto* label = Element(name, parent, size, position)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(Color::black());
    // Lets presses pass the text by, so that a button's caption does not take the press meant for
    // the button.
    label->SetRaycastTarget(false);
    return label;
}

Button* OfferButton(const char* name, Transform* parent, Vector2 position, const char* caption,
                    Color colour) {
    GameObject* object = Element(name, parent, {360, 140}, position);
    object->AddComponent<Image>()->SetColor(colour);
    Label("Caption", object->transform(), {360, 140}, {}, caption, 56);
    return object->AddComponent<Button>();
}

}  // namespace

DailyRewards* DailyRewards::GetInstance(int index) {
    if (index < 0) return nullptr;
    const std::vector<DailyRewards*> kits = FindObjectsOfType<DailyRewards>();
    return static_cast<std::size_t>(index) < kits.size() ? kits[static_cast<std::size_t>(index)]
                                                         : nullptr;
}

std::int64_t DailyRewards::LocalCalendarDay() {
    // The qualifier picks the namespace's function; an unqualified call would find this member and
    // recurse without end.
    return engine::LocalCalendarDay();
}

std::int64_t DailyRewards::PlatformDay() {
    return Engine::HasCurrent() ? Engine::Current().platform().CalendarDay() : LocalCalendarDay();
}

void DailyRewards::SetDayClock(DayClock clock) {
    // An empty clock restores the platform's day, so today() has something to call.
    clock_ = clock ? std::move(clock) : DayClock(&PlatformDay);
}

std::int64_t DailyRewards::today() const {
    return clock_();
}

int DailyRewards::lastClaimedDay() const {
    const int day = PlayerPrefs::GetInt(kStreakKey, 0);
    // An edited entry restarts the streak rather than pointing past the table.
    return day >= 1 && day <= kDays ? day : 0;
}

bool DailyRewards::CanClaimPrize() const {
    return !PlayerPrefs::HasKey(kLastClaimKey) || PlayerPrefs::GetInt(kLastClaimKey) != today();
}

// The streak day that a claim today would give, or the one already claimed today. For kDays above
// 2, a last claim on day 100 with streak 2 gives 2 on day 100, 2 % kDays + 1 = 3 on day 101, and 1
// on day 102. A streak of kDays wraps round to 1 on the next day.
int DailyRewards::availableDay() const {
    if (!PlayerPrefs::HasKey(kLastClaimKey)) return 1;
    // Held in 64 bits so that last + 1 below cannot overflow, even for the largest stored 32-bit
    // value.
    const std::int64_t last = PlayerPrefs::GetInt(kLastClaimKey);
    const int streak = lastClaimedDay();
    if (last == today()) return streak > 0 ? streak : 1;
    // A clock turned back, like a missed day, breaks the streak.
    return last + 1 == today() && streak > 0 ? streak % kDays + 1 : 1;
}

bool DailyRewards::ClaimPrize() {
    if (!CanClaimPrize()) return false;
    // Worked out before the writes: once kLastClaimKey holds today, availableDay returns the
    // stored streak rather than the next day.
    const int day = availableDay();
    PlayerPrefs::SetInt(kLastClaimKey, static_cast<std::int32_t>(today()));
    PlayerPrefs::SetInt(kStreakKey, day);
    // Raised after both values are stored, so that a listener reading the streak sees this claim
    // as made.
    onClaimPrize(day);
    return true;
}

DailyReward DailyRewards::GetReward(int day) const {
    if (day < 1 || static_cast<std::size_t>(day) > rewards.size()) {
        Debug::LogWarningf("daily rewards: no prize for day {}", day);
        return {false, 0, {}};
    }
    return rewards[static_cast<std::size_t>(day) - 1];
}

}  // namespace engine

namespace engine {

// A label wins over the amount: a currency prize of 50 without a label on day 2 reads "Day 2: 50
// coins", and one with a label shows the label instead.
std::string DailyRewards::PrizeText(int day) const {
    const DailyReward prize = GetReward(day);
    const std::string what = !prize.label.empty() ? prize.label
                             : prize.isCurrency   ? std::to_string(prize.reward) + " coins"
                                                  : std::string("a prize");
    return "Day " + std::to_string(day) + ": " + what;
}

bool DailyRewards::Show() {
    if (!CanClaimPrize()) return false;
    if (!_offer) BuildOffer();
    // Set on every showing, since the window is kept after the first one and the day may have
    // changed.
    _prizeText->SetText(PrizeText(availableDay()));
    _offer->SetActive(true);
    return true;
}

void DailyRewards::Hide() {
    if (_offer) _offer->SetActive(false);
}

bool DailyRewards::isShown() const {
    return _offer && _offer->activeInHierarchy();
}

void DailyRewards::Claim() {
    Hide();
    // Checks the day again, so a second call on the same day grants nothing.
    ClaimPrize();
}

void DailyRewards::BuildOffer() {
    GameObject* offer = GameObject::Create("DailyRewardsOffer", transform());
    offer->AddComponent<Canvas>()->SetSortingOrder(kSortingOrder);
    offer->AddComponent<CanvasScaler>();
    offer->AddComponent<GraphicRaycaster>();
    // Over the whole screen, so that a press beside the window is no tap on the game below.
    auto* shade =
        GameObject::Create("DailyRewardsShade", offer->transform())->AddComponent<Image>();
    shade->SetColor({0, 0, 0, 0.6f});

    GameObject* window = Element("DailyRewardsWindow", offer->transform(), {860, 720}, {});
    window->AddComponent<Image>()->SetColor({1, 0.95f, 0.8f, 1});
    Transform* inside = window->transform();
    Label("DailyRewardsTitle", inside, {800, 120}, {0, 250}, "Daily reward", 72);
    _prizeText = Label("DailyRewardsPrize", inside, {800, 120}, {0, 80}, "", 60);
    // The two buttons' positions are 400 apart and each button is 360 wide, which leaves a gap of
    // 40 between them.
    OfferButton("ClaimDailyReward", inside, {-200, -200}, "Claim", {0.3f, 0.8f, 0.3f, 1})
        ->onClick.AddListener({this, &DailyRewards::Claim});
    OfferButton("CloseDailyReward", inside, {200, -200}, "Later", {0.8f, 0.8f, 0.8f, 1})
        ->onClick.AddListener({this, &DailyRewards::Hide});
    // Show, Hide and isShown take a set _offer to mean that the window is built, so the prize text
    // exists by then.
    _offer = offer;
}

}  // namespace engine
