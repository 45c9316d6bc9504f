#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/prefs/PrefsValue.h"

namespace engine {

class PrefsFile;

// The saved-data store: int, float and string entries by key, all read from memory. Until
// Open is called it never touches the disk. Once open, the changes of a frame are committed
// in one transaction at the frame's end, so a kill loses at most the frame in progress.
class PlayerPrefsStore : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::SavedData;

    static constexpr const char* kFileName = "prefs.db";

    PlayerPrefsStore();
    ~PlayerPrefsStore() override;
    PlayerPrefsStore(const PlayerPrefsStore&) = delete;
    PlayerPrefsStore& operator=(const PlayerPrefsStore&) = delete;

    // Backs the store with dataDir/prefs.db, creating the directory (mode 0700) and the file
    // when missing. A file that is not a valid store is moved aside and the store starts on
    // defaults with one warning; a directory that cannot be used gives one error and the store
    // stays in memory. Changes made before opening are kept and win over the file's values.
    // Returns whether the store is now backed by the file. Opening again closes the previous
    // file first (committed) and starts from the new one.
    bool Open(const std::filesystem::path& dataDir);
    bool isOpen() const { return file_ != nullptr; }
    // dataDir/prefs.db once Open has been called, else empty.
    const std::filesystem::path& path() const { return path_; }

    // A key holding another type reads as the default.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key held, in no particular order.
    std::vector<std::string> Keys() const;
    // The value held under a key as it is stored, whatever its type.
    std::optional<PrefsValue> Value(const std::string& key) const;

    // Commits what changed since the last commit, in one transaction. False when the file
    // could not be written; the changes stay pending and the next commit tries again.
    bool Commit();
    // Commits, then syncs the file so the data also outlives a power cut.
    bool Save();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    void EndOfFrame() override { Commit(); }
    void OnQuit() override { Save(); }

  private:
    void Set(const std::string& key, PrefsValue value);
    const PrefsValue* Find(const std::string& key) const;
    void Close();
    void ReportWriteError(const std::string& reason);

    std::unordered_map<std::string, PrefsValue> entries_;
    // Keys changed or deleted since the last commit, and whether everything was deleted first.
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;

    std::filesystem::path path_;
    std::unique_ptr<PrefsFile> file_;
    bool writeFailing_ = false;  // one error per run of failed commits, not one per frame
};

}  // namespace engine
