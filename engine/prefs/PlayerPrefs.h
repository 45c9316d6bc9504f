#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefsStore;

// The running engine's saved data (engine/prefs/PlayerPrefsStore.h), as game code reaches it.
// Reads come from memory; the changes of a frame are committed at its end.
class PlayerPrefs {
  public:
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetInt(const std::string& key, std::int32_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits now and syncs the file, rather than at the end of the frame.
    static void Save();

    static PlayerPrefsStore& store();
};

}  // namespace engine
