/*
 * Passes each static call to the store of the engine that is current at that moment, so no state
 * is kept here between calls.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefsStore.h"

namespace engine {

PlayerPrefsStore& PlayerPrefs::store() {
    return Engine::Current().Subsystem<PlayerPrefsStore>();
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    // The default also comes back when the key holds a value of another type.
    return store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    store().SetInt(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    store().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    store().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return store().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}
void PlayerPrefs::Save() {
    // The store's result stops here; changes that could not be written stay pending in the store.
    store().Save();
}

}  // namespace engine
