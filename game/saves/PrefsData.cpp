#include "game/saves/PrefsData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "game/saves/PPSafe.h"
#include "game/saves/SaturatingMath.h"

namespace CleanProject {

using engine::PlayerPrefs;
using Scrt::PPSafe;

namespace {

// The saved file is the user's to edit: every value is read within the range the game's own
// writes give it, so no forged number can reach arithmetic or an index unchecked.
std::int32_t AtLeastZero(std::int32_t v) {
    return std::max(v, 0);
}

std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

// -- Player ------------------------------------------------------------------------------------

std::int32_t PrefsData::Player::SelectedChar() {
    // The menu keeps the choice within the unlocked characters.
    return std::clamp(PPSafe::GetInt(CURRENT_CHAR, 0), 0, MaxUnlockedSkin());
}
void PrefsData::Player::SetSelectedChar(std::int32_t value) {
    PPSafe::SetInt(CURRENT_CHAR, value);
}
std::int32_t PrefsData::Player::MaxUnlockedSkin() {
    return AtLeastZero(PPSafe::GetInt(MAX_UNLOCKED_CHAR_INDEX, 2));
}
void PrefsData::Player::SetMaxUnlockedSkin(std::int32_t value) {
    PPSafe::SetInt(MAX_UNLOCKED_CHAR_INDEX, value);
}

// -- Statistic ---------------------------------------------------------------------------------

bool PrefsData::Statistic::IsFirstLaunch() {
    return PlayerPrefs::GetInt(FIRST_LAUNCH, 0) == 0;
}
void PrefsData::Statistic::PerformFirstLaunch() {
    PlayerPrefs::SetInt(FIRST_LAUNCH, 1);
}
void PrefsData::Statistic::ResetFirstLaunch() {
    PlayerPrefs::SetInt(FIRST_LAUNCH, 0);
}

// -- LevelSystem -------------------------------------------------------------------------------

std::int32_t PrefsData::LevelSystem::GameProgress() {
    return AtLeastZero(PPSafe::GetInt(PROGRESS, 0));
}
void PrefsData::LevelSystem::SetGameProgress(std::int32_t value) {
    PPSafe::SetInt(PROGRESS, value);
}
std::int32_t PrefsData::LevelSystem::Loop() {
    return AtLeastZero(PPSafe::GetInt(LOOP, 0));
}
void PrefsData::LevelSystem::SetLoop(std::int32_t value) {
    PPSafe::SetInt(LOOP, value);
}
std::int32_t PrefsData::LevelSystem::GameProgressIncrOnly() {
    // 0 after a reset of the progress.
    return AtLeastZero(PPSafe::GetInt(PROGRESS_INCR_ONLY, 1));
}
void PrefsData::LevelSystem::SetGameProgressIncrOnly(std::int32_t value) {
    PPSafe::SetInt(PROGRESS_INCR_ONLY, value);
}
void PrefsData::LevelSystem::ResetProgress() {
    PPSafe::SetInt(PROGRESS, 0);
    PPSafe::SetInt(PROGRESS_INCR_ONLY, 0);
    PPSafe::SetInt(LOOP, 0);
}

// -- Settings ----------------------------------------------------------------------------------

bool PrefsData::Settings::musicEnabled() {
    return PlayerPrefs::GetInt(MUSIC_STATE, 1) == 1;
}
void PrefsData::Settings::SetMusicEnabled(bool enabled) {
    PlayerPrefs::SetInt(MUSIC_STATE, enabled ? 1 : 0);
}
bool PrefsData::Settings::soundEnabled() {
    return PlayerPrefs::GetInt(SOUND_STATE, 1) == 1;
}
void PrefsData::Settings::SetSoundEnabled(bool enabled) {
    PlayerPrefs::SetInt(SOUND_STATE, enabled ? 1 : 0);
}
namespace {
// Volumes are set from sliders in [0, 1].
float Volume(float stored) {
    return std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, 1.0f);
}
}  // namespace

float PrefsData::Settings::musicVolume() {
    return Volume(PlayerPrefs::GetFloat(MUSIC_VOLUME, 1));
}
void PrefsData::Settings::SetMusicVolume(float volume) {
    PlayerPrefs::SetFloat(MUSIC_VOLUME, volume);
}
float PrefsData::Settings::soundVolume() {
    return Volume(PlayerPrefs::GetFloat(SOUND_VOLUME, 1));
}
void PrefsData::Settings::SetSoundVolume(float volume) {
    PlayerPrefs::SetFloat(SOUND_VOLUME, volume);
}

// -- Currency ----------------------------------------------------------------------------------

std::int32_t PrefsData::Currency::Get() {
    return PPSafe::GetInt(COINS, 0);
}
void PrefsData::Currency::Add(std::int32_t amount) {
    // A tampered balance reads as 0, so this writes a fresh, valid one.
    PPSafe::SetInt(COINS, SaturatingAdd(Get(), amount));
}
bool PrefsData::Currency::Spend(std::int32_t amount) {
    const std::int32_t balance = Get();
    if (balance < amount) return false;
    PPSafe::SetInt(COINS, Saturate(std::int64_t{balance} - amount));
    return true;
}
void PrefsData::Currency::Reset() {
    PPSafe::SetInt(COINS, 0);
}

// -- PlayerUpgrades ----------------------------------------------------------------------------

std::int32_t PrefsData::PlayerUpgrades::StoredStep() {
    // Buying stops one step past the table's end.
    return std::clamp(PPSafe::GetInt(PLAYER_MOVE_SPEED, 0), 0,
                      static_cast<std::int32_t>(_speedUpgrades.size()));
}

std::int32_t PrefsData::PlayerUpgrades::SpeedLv() {
    return SaturatingAdd(StoredStep(), 1);
}

std::int32_t PrefsData::PlayerUpgrades::GetPrice(std::int32_t lv, std::int32_t startPrice,
                                                 float multiplier) {
    const float base = static_cast<float>(WrappingMultiply(lv, startPrice)) * 0.25f;
    const float exponent = static_cast<float>(lv) * 0.04f + multiplier;
    const float price = std::pow(base, exponent);
    // Truncating a float beyond the int range is undefined, and a NaN (a negative level) must
    // not come out as a free upgrade.
    constexpr float kBeyondInt = 2147483648.0f;
    if (std::isnan(price) || price >= kBeyondInt) return std::numeric_limits<std::int32_t>::max();
    if (price <= -kBeyondInt) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(price);
}

std::int32_t PrefsData::PlayerUpgrades::UpgradeSpeedPrice() {
    return GetPrice(SaturatingAdd(StoredStep(), 2), SPEED_START_PRICE, SPEED_PRICE_MULTIPLIER);
}

bool PrefsData::PlayerUpgrades::CanUpgradeSpeed(std::int32_t coins) {
    // One step more than LoadSpeed can show is allowed; that step reads the last entry.
    return coins >= UpgradeSpeedPrice() &&
           StoredStep() < static_cast<std::int32_t>(_speedUpgrades.size());
}

void PrefsData::PlayerUpgrades::UpgradeSpeed() {
    PPSafe::SetInt(PLAYER_MOVE_SPEED, SaturatingAdd(StoredStep(), 1));
}

float PrefsData::PlayerUpgrades::LoadSpeed() {
    const std::int32_t last = static_cast<std::int32_t>(_speedUpgrades.size()) - 1;
    return _speedUpgrades[static_cast<std::size_t>(std::clamp(StoredStep(), 0, last))] + 4;
}

void PrefsData::PlayerUpgrades::Reset() {
    // The float 0 has the bit pattern of the integer 0, so this reads back as step 0.
    PPSafe::SetFloat(PLAYER_MOVE_SPEED, 0.0f);
}

// -- Snapshot ----------------------------------------------------------------------------------

namespace {
// The float as its shortest decimal, so 0.7 reads 0.7 rather than the double nearest its
// bits; JSON has no NaN or infinity, so those read null.
nlohmann::json Decimal(float value) {
    if (!std::isfinite(value)) return nullptr;
    return std::stod(fmt::format("{}", value));
}
}  // namespace

nlohmann::json PrefsData::Snapshot() {
    return nlohmann::json{
        {Player::CURRENT_CHAR, Player::SelectedChar()},
        {Player::MAX_UNLOCKED_CHAR_INDEX, Player::MaxUnlockedSkin()},
        {Statistic::FIRST_LAUNCH, PlayerPrefs::GetInt(Statistic::FIRST_LAUNCH, 0)},
        {LevelSystem::PROGRESS, LevelSystem::GameProgress()},
        {LevelSystem::LOOP, LevelSystem::Loop()},
        {LevelSystem::PROGRESS_INCR_ONLY, LevelSystem::GameProgressIncrOnly()},
        {Settings::SOUND_STATE, PlayerPrefs::GetInt(Settings::SOUND_STATE, 1)},
        {Settings::MUSIC_STATE, PlayerPrefs::GetInt(Settings::MUSIC_STATE, 1)},
        {Settings::SOUND_VOLUME, Decimal(Settings::soundVolume())},
        {Settings::MUSIC_VOLUME, Decimal(Settings::musicVolume())},
        {Currency::COINS, Currency::Get()},
        {PlayerUpgrades::PLAYER_MOVE_SPEED, PlayerUpgrades::StoredStep()},
    };
}

}  // namespace CleanProject
