#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/prefs/DataDirectoryLock.h"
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
    // when missing, and holds the directory for the store's life (DataDirectoryLock). When
    // another copy of the game holds it, one error names it, nothing is changed and the store
    // stays in memory with heldElsewhere() set. A file that is not a valid store is moved aside
    // and the store starts on defaults with one warning; one that holds bad rows is moved aside
    // too, but its valid rows are kept. A store that may be read but not written is loaded
    // read-only with one warning (isReadOnly()), and writing is tried again now and then. A
    // directory that cannot be used gives one error and the store stays in memory. Changes made
    // before opening are kept and win over the file's values. Returns whether the store now
    // reads from the file. Opening again closes the previous file first (committed).
    bool Open(const std::filesystem::path& dataDir);
    bool isOpen() const { return backing_ != Backing::Memory; }
    bool isReadOnly() const { return backing_ == Backing::Unwritable; }
    bool heldElsewhere() const { return heldElsewhere_; }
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

    // Commits what changed since the last commit, in one transaction. False when the changes
    // could not be written (or, once Open was called, when there is no file to write them
    // to); they stay pending and a later commit tries again.
    bool Commit();
    // Commits, then syncs the file so the data also outlives a power cut.
    bool Save();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // Changed values not yet on disk, in a store meant to be kept (Open was called).
    std::size_t unsavedCount() const;

    void EndOfFrame() override { Commit(); }
    // Saves; values that could still not be saved are reported in one error line.
    void OnQuit() override;

  private:
    enum class Backing {
        Memory,      // never opened, or the directory could not be used
        File,        // file_ is the store, and it is written
        Unwritable,  // read from the file, which cannot be written now (read-only, removed)
    };

    void Set(const std::string& key, PrefsValue value);
    const PrefsValue* Find(const std::string& key) const;
    void Close();
    bool CommitPending(bool retryNow);
    bool TryToWrite(bool now);
    bool FileIsInPlace() const;
    void MarkAllChanged();
    void ReportWriteError(const std::string& reason);

    std::unordered_map<std::string, PrefsValue> entries_;
    // Keys changed or deleted since the last commit, and whether everything was deleted first.
    std::unordered_set<std::string> dirty_;
    bool clearAll_ = false;

    std::filesystem::path path_;
    std::unique_ptr<PrefsFile> file_;
    DataDirectoryLock lock_;
    Backing backing_ = Backing::Memory;
    bool keep_ = false;  // Open was called: unsaved changes are a loss
    bool heldElsewhere_ = false;
    bool writeFailing_ = false;  // one error per run of failed commits, not one per frame
    // Reopening an unwritable file costs a full read, so tries are spaced out by frames,
    // doubling up to a cap.
    int retryGap_ = 1;
    int retryIn_ = 1;
};

}  // namespace engine
