#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace CleanProject {

// The one place that knows the names, types and defaults of everything the game saves. Values
// worth cheating on go through the protected store (Scrt::PPSafe) and read as their default
// when tampered with; the settings and the first-launch flag are plain entries. Nothing here
// forces the store to disk: the frame's end commits.
class PrefsData {
  public:
    PrefsData() = delete;

    class Player {
      public:
        // Index of the user's character look.
        static std::int32_t SelectedChar();
        static void SetSelectedChar(std::int32_t value);
        // Highest selectable character index; with fresh data 0, 1 and 2 are selectable.
        static std::int32_t MaxUnlockedSkin();
        static void SetMaxUnlockedSkin(std::int32_t value);

      private:
        friend class PrefsData;
        static constexpr const char* CURRENT_CHAR = "CURRENT_CHAR";
        static constexpr const char* MAX_UNLOCKED_CHAR_INDEX = "MAX_UNLOCKED_CHAR_INDEX";
    };

    class Statistic {
      public:
        static bool IsFirstLaunch();
        static void PerformFirstLaunch();
        static void ResetFirstLaunch();

      private:
        friend class PrefsData;
        static constexpr const char* FIRST_LAUNCH = "FIRST_LAUNCH";
    };

    class LevelSystem {
      public:
        // Position in the level catalogue, 0-based.
        static std::int32_t GameProgress();
        static void SetGameProgress(std::int32_t value);
        // How often the position wrapped past the catalogue's end.
        static std::int32_t Loop();
        static void SetLoop(std::int32_t value);
        // The level number the user sees, 1-based with fresh data.
        static std::int32_t GameProgressIncrOnly();
        static void SetGameProgressIncrOnly(std::int32_t value);
        // Everything to 0, the level number included (it reads 0, not 1, until a level is won).
        static void ResetProgress();

      private:
        friend class PrefsData;
        static constexpr const char* PROGRESS = "PROGRESS";
        static constexpr const char* LOOP = "LOOP";
        static constexpr const char* PROGRESS_INCR_ONLY = "PROGRESS_INCR_ONLY";
    };

    class Settings {
      public:
        // On exactly when the entry holds 1.
        static bool musicEnabled();
        static void SetMusicEnabled(bool enabled);
        static bool soundEnabled();
        static void SetSoundEnabled(bool enabled);
        static float musicVolume();
        static void SetMusicVolume(float volume);
        static float soundVolume();
        static void SetSoundVolume(float volume);

      private:
        friend class PrefsData;
        static constexpr const char* SOUND_STATE = "SOUND_STATE";
        static constexpr const char* MUSIC_STATE = "MUSIC_STATE";
        static constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";
        static constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";
    };

    class Currency {
      public:
        // The coin balance.
        static std::int32_t Get();
        // A negative amount lowers the balance; it stops at the int range instead of wrapping.
        static void Add(std::int32_t amount);
        // Refuses, changing nothing, when the balance is below amount.
        static bool Spend(std::int32_t amount);
        static void Reset();

      private:
        friend class PrefsData;
        static constexpr const char* COINS = "COINS";
    };

    class PlayerUpgrades {
      public:
        static constexpr std::int32_t SPEED_START_PRICE = 5;
        static constexpr float SPEED_PRICE_MULTIPLIER = 2.0f;

        // The stored step as the user sees it, 1-based.
        static std::int32_t SpeedLv();
        // (lv x startPrice x 0.25) ^ (lv x 0.04 + multiplier) in single precision, truncated.
        // A result beyond the int range, or none at all, is the highest price there is.
        static std::int32_t GetPrice(std::int32_t lv, std::int32_t startPrice, float multiplier);
        static std::int32_t UpgradeSpeedPrice();
        static bool CanUpgradeSpeed(std::int32_t coins);
        // One step up; the caller checks and pays.
        static void UpgradeSpeed();
        // The movement speed of the stored step, clamped into the table.
        static float LoadSpeed();
        static void Reset();

      private:
        friend class PrefsData;
        static constexpr const char* PLAYER_MOVE_SPEED = "PLAYER_MOVE_SPEED";
        // The ninth step is lower than the eighth by design.
        static constexpr std::array<float, 25> _speedUpgrades = {
            5,  5.5f, 6,  6.5f, 7,  7.5f, 8.2f, 8.9f, 8.6f, 9.3f, 10, 11, 12,
            13, 14,   15, 17,   19, 21,   23,   25,   27,   30,   33, 36};
        static std::int32_t StoredStep();
    };

    // Every saved value as the game reads it (tampered protected values as their defaults),
    // by its saved key: {"COINS": 120, "SOUND_VOLUME": 1.0, ...}.
    static nlohmann::json Snapshot();
};

}  // namespace CleanProject
