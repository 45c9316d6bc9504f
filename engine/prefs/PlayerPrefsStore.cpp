/*
 * Keeps saved values in memory and writes the changed ones to a file in a data directory this
 * process has locked. Setters alter entries_ and note the key in dirty_; DeleteAll sets clearAll_
 * instead. CommitPending turns those marks into one write and drops them only when it succeeds, so
 * a later commit tries again. Open lays pending changes over what the file holds, so values may be
 * set before it is called. With backing_ at File there is an open file_, with Unwritable
 * TryToWrite must first get one, and with Memory nothing is written.
 */
#include "engine/prefs/PlayerPrefsStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string_view>
#include <system_error>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Files SQLite keeps beside a store; they belong to it and travel with it.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// Links are not followed, so a dangling one still counts as existing. So does a path that could
// not be examined, which keeps MoveAside from choosing that name.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Creates dir and each missing parent with mode 0700: saved data is the user's alone.
std::string EnsureDirectory(const fs::path& dir) {
    std::error_code ec;
    const fs::file_status status = fs::status(dir, ec);
    if (status.type() == fs::file_type::directory) return {};
    if (status.type() != fs::file_type::not_found) {
        return ec ? fmt::format("\"{}\": {}", dir.string(), ec.message())
                  : fmt::format("\"{}\" is not a directory", dir.string());
    }
    const fs::path parent = dir.parent_path();
    // Ends the recursion: the parent of "/" is "/" itself, and that of a relative "data" is empty.
    if (!parent.empty() && parent != dir) {
        if (std::string error = EnsureDirectory(parent); !error.empty()) return error;
    }
    if (::mkdir(dir.c_str(), 0700) != 0) {
        // Another process may have made it since the check above. A path with a trailing slash
        // gets here too: the parent of "a/b/" is "a/b", which the recursive call has just made.
        if (errno == EEXIST && fs::is_directory(dir, ec)) return {};
        return fmt::format("\"{}\": {}", dir.string(), std::strerror(errno));
    }
    // The umask may have taken bits away; the mode is meant exactly.
    ::chmod(dir.c_str(), 0700);
    return {};
}

std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames path (and its companions) to path.corrupt-<UTC time>, never over anything that
// exists. Returns the new name, or empty with the reason set.
fs::path MoveAside(const fs::path& path, std::string& reason) {
    const fs::path base = WithSuffix(path, ".corrupt-" + UtcTimestamp());
    fs::path target = base;
    // A rename silently replaces an existing file, so the name must be free for the store and for
    // each companion that moves with it.
    auto taken = [](const fs::path& t) {
        if (Exists(t)) return true;
        for (std::string_view companion : kCompanions) {
            if (Exists(WithSuffix(t, companion))) return true;
        }
        return false;
    };
    // If the plain name is taken, tries it with -2, then -3, each time from base so that the
    // suffixes do not pile up.
    for (int n = 2; taken(target); ++n)
        target = WithSuffix(base, fmt::format("-{}", n));

    // Companions first: a log left behind would be replayed into the fresh store.
    std::error_code ec;
    for (std::string_view companion : kCompanions) {
        const fs::path from = WithSuffix(path, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            reason = fmt::format("cannot move \"{}\" aside: {}", from.string(), ec.message());
            return {};
        }
    }
    // The store itself may be absent: Open also calls this when only its journal files are left.
    if (Exists(path)) {
        fs::rename(path, target, ec);
        if (ec) {
            reason = fmt::format("cannot move it aside: {}", ec.message());
            return {};
        }
    }
    return target;
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore() = default;

// The body runs before lock_ is destroyed, so the last commit is made while the directory is still
// held.
PlayerPrefsStore::~PlayerPrefsStore() {
    Close();
}

void PlayerPrefsStore::Close() {
    if (file_) Commit();
    file_.reset();
    backing_ = Backing::Memory;
}

bool PlayerPrefsStore::Open(const fs::path& dataDir) {
    const bool reopening = backing_ != Backing::Memory;
    // Close may still commit to the old file, so it comes before the lock is given up.
    Close();
    lock_.Release();
    // What the previous file held is no longer ours; uncommitted changes still are.
    if (reopening)
        std::erase_if(entries_, [this](const auto& e) { return !dirty_.contains(e.first); });
    path_ = dataDir / kFileName;
    // Stays true when the store falls back to memory, so that OnQuit reports what was lost. It
    // turns false below when another copy holds the directory: this run's changes are then not
    // meant to be kept.
    keep_ = true;
    heldElsewhere_ = false;
    writeFailing_ = false;
    retryGap_ = retryIn_ = 1;
    auto memoryOnly = [this](const std::string& what) {
        Debug::LogErrorf("{}; saved data is kept in memory only for this run", what);
        return false;
    };

    if (dataDir.empty()) return memoryOnly("no data directory is known");
    if (std::string error = EnsureDirectory(dataDir); !error.empty()) {
        return memoryOnly(
            fmt::format("cannot create the data directory \"{}\": {}", dataDir.string(), error));
    }
    std::string lockError;
    switch (lock_.Acquire(dataDir, lockError)) {
        case DataDirectoryLock::Result::Held:
            break;
        case DataDirectoryLock::Result::HeldElsewhere:
            keep_ = false;
            heldElsewhere_ = true;
            Debug::LogErrorf("the data directory \"{}\" is in use by another copy of the game",
                             dataDir.string());
            return false;
        case DataDirectoryLock::Result::Failed:
            return memoryOnly(fmt::format("cannot take the data directory \"{}\": {}",
                                          dataDir.string(), lockError));
    }
    // Left by a kill while the store was first made; with the directory ours, nobody else is
    // making one.
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(WithSuffix(WithSuffix(path_, ".new"), suffix), ec);
    }

    // The steps below depend on their order: Damaged and NotAStore move the old file aside and
    // turn into Missing, and Missing creates a new file and opens that one instead.
    PrefsFile::OpenResult opened = PrefsFile::Open(path_);
    // The valid rows of a damaged store, to be written into the fresh one.
    std::map<std::string, PrefsValue> carried;
    if (opened.status == PrefsFile::Status::Damaged) {
        const std::string bad = fmt::format("{}", fmt::join(opened.dropped, ", "));
        std::string reason;
        const fs::path aside = MoveAside(path_, reason);
        if (aside.empty()) {
            // The file cannot be replaced, but its valid values can still be read in this run;
            // keys with pending changes keep their newer state.
            for (auto& [key, value] : opened.entries)
                if (!dirty_.contains(key)) entries_.insert_or_assign(key, std::move(value));
            return memoryOnly(fmt::format("saved data \"{}\" holds bad entries ({}) and {}",
                                          path_.string(), bad, reason));
        }
        Debug::LogWarningf(
            "saved data \"{}\" held {} bad {} ({}); moved it to \"{}\" and kept the {} valid {}",
            path_.string(), opened.dropped.size(), opened.dropped.size() == 1 ? "entry" : "entries",
            bad, aside.string(), opened.entries.size(),
            opened.entries.size() == 1 ? "one" : "ones");
        carried = std::move(opened.entries);
        opened.status = PrefsFile::Status::Missing;
    }
    if (opened.status == PrefsFile::Status::NotAStore) {
        std::string reason;
        const fs::path aside = MoveAside(path_, reason);
        if (aside.empty()) {
            return memoryOnly(fmt::format("saved data \"{}\" is not a valid store ({}) and {}",
                                          path_.string(), opened.reason, reason));
        }
        Debug::LogWarningf(
            "saved data \"{}\" is not a valid store ({}); moved it to \"{}\" and starting on "
            "defaults",
            path_.string(), opened.reason, aside.string());
        opened.status = PrefsFile::Status::Missing;
    }
    if (opened.status == PrefsFile::Status::Missing) {
        // A log without its store would be replayed into the new one.
        for (std::string_view companion : kCompanions) {
            if (!Exists(WithSuffix(path_, companion))) continue;
            std::string reason;
            const fs::path aside = MoveAside(path_, reason);
            if (aside.empty()) return memoryOnly(fmt::format("saved data {}", reason));
            Debug::LogWarningf(
                "saved data \"{}\" was missing but its journal files were not; "
                "moved them to \"{}\"",
                path_.string(), aside.string());
            // MoveAside has taken all the companions along, so there is nothing more to look for.
            break;
        }
        if (std::string error = PrefsFile::Create(path_); !error.empty()) {
            return memoryOnly(
                fmt::format("cannot create the saved data \"{}\": {}", path_.string(), error));
        }
        opened = PrefsFile::Open(path_);
        // Joins the rescued values before pending changes are laid on top, so that a newer change
        // or deletion wins over them. Their keys stay in carried for the commit at the end.
        for (auto& [key, value] : carried)
            opened.entries.insert_or_assign(key, std::move(value));
    }
    if (opened.status != PrefsFile::Status::Opened) {
        return memoryOnly(
            fmt::format("cannot use the saved data \"{}\": {}", path_.string(), opened.reason));
    }

    // Replays pending work on the file's values: first the clear, then each changed key. With
    // coins=1 and level=2 in the file, a pending coins=5 and a deleted level leave just coins=5.
    // dirty_ and clearAll_ stay set, because the file itself has not been changed yet.
    if (clearAll_) opened.entries.clear();
    for (const std::string& key : dirty_) {
        if (auto it = entries_.find(key); it != entries_.end()) {
            opened.entries.insert_or_assign(key, it->second);
        } else {
            opened.entries.erase(key);
        }
    }
    entries_.clear();
    for (auto& [key, value] : opened.entries)
        entries_.emplace(key, std::move(value));

    if (opened.readOnly) {
        backing_ = Backing::Unwritable;
        Debug::LogWarningf("saved data in {} is read-only: progress will not be kept",
                           dataDir.string());
        if (!opened.dropped.empty()) {
            Debug::LogWarningf("saved data \"{}\" holds bad entries ({}); they are left out",
                               path_.string(), fmt::join(opened.dropped, ", "));
        }
        return true;
    }
    file_ = std::move(opened.file);
    backing_ = Backing::File;
    if (!carried.empty()) {
        // The new file does not hold the rescued values yet. Marking their keys has them written
        // now, without waiting for the game to change something.
        for (const auto& [key, value] : carried)
            dirty_.insert(key);
        Commit();
    }
    return true;
}

const PrefsValue* PlayerPrefsStore::Find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

// Types are not converted: a key holding the float 3.0 gives defaultValue here, just as a missing
// key does.
std::int32_t PlayerPrefsStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr;
    return i ? *i : defaultValue;
}

float PlayerPrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string PlayerPrefsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
    const PrefsValue* value = Find(key);
    const auto* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : defaultValue;
}

// Value and mark change together: CommitPending goes by the keys in dirty_ and looks their values
// up then, so several sets between two commits are written once, with the last value.
void PlayerPrefsStore::Set(const std::string& key, PrefsValue value) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        // Writing what is already there gives the frame nothing to commit.
        if (SamePrefsValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        entries_.emplace(key, std::move(value));
    }
    dirty_.insert(key);
}

void PlayerPrefsStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, PrefsValue(value));
}

void PlayerPrefsStore::SetFloat(const std::string& key, float value) {
    Set(key, PrefsValue(value));
}

void PlayerPrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, PrefsValue(value));
}

bool PlayerPrefsStore::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

void PlayerPrefsStore::DeleteKey(const std::string& key) {
    // Before a file is open, the key may still be in the file: the deletion must reach it.
    if (entries_.erase(key) > 0 || backing_ == Backing::Memory) dirty_.insert(key);
}

// clearAll_ covers the keys changed so far, so their marks can go; keys set afterwards are marked
// anew and written along with the clear.
void PlayerPrefsStore::DeleteAll() {
    entries_.clear();
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::string> PlayerPrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(entry.first);
    return keys;
}

std::optional<PrefsValue> PlayerPrefsStore::Value(const std::string& key) const {
    const PrefsValue* value = Find(key);
    return value ? std::optional<PrefsValue>(*value) : std::nullopt;
}

bool PlayerPrefsStore::Commit() {
    return CommitPending(false);
}

// True means that no change is left waiting, or that none is meant to be kept because another copy
// holds the directory.
bool PlayerPrefsStore::CommitPending(bool retryNow) {
    if (!hasPendingChanges()) return true;
    // Without a file the changes stay pending, to be merged if a file is opened later.
    if (backing_ == Backing::Memory) return !keep_;
    if (backing_ == Backing::File && !FileIsInPlace()) {
        // Our connection would go on writing to a file no longer in the directory.
        Debug::LogWarningf("saved data \"{}\" was removed while the game ran; writing it again",
                           path_.string());
        // From here it is handled like a file that cannot be written: TryToWrite makes a new one,
        // without waiting because of retryNow, and all values are marked for it.
        file_.reset();
        backing_ = Backing::Unwritable;
        MarkAllChanged();
        retryNow = true;
    }
    if (backing_ == Backing::Unwritable && !TryToWrite(retryNow)) return false;

    // Holds pointers into dirty_ and entries_, not copies, so neither may change before Write
    // returns. A null value stands for a deleted key.
    std::vector<PrefsFile::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_)
        changes.emplace_back(&key, Find(key));
    if (std::string error = file_->Write(clearAll_, changes); !error.empty()) {
        ReportWriteError(error);
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    if (writeFailing_) {
        writeFailing_ = false;
        Debug::Logf("saved data \"{}\" is being written again", path_.string());
    }
    return true;
}

bool PlayerPrefsStore::TryToWrite(bool now) {
    constexpr int kLongestGapFrames = 256;
    // Spaces the attempts out, counted in calls and not in time: starting from a gap of 1, it
    // tries on the 1st, 3rd, 7th and 15th call, with the gap doubling up to 256. A call with now
    // set skips the wait but still doubles the gap.
    if (!now && --retryIn_ > 0) return false;
    retryGap_ = std::min(retryGap_ * 2, kLongestGapFrames);
    retryIn_ = retryGap_;
    PrefsFile::OpenResult opened = PrefsFile::Open(path_);
    if (opened.status == PrefsFile::Status::Missing) {
        // Everything the file held is in memory, and the directory is ours: what is left of
        // the old file's journal has nothing to add.
        for (std::string_view companion : kCompanions) {
            std::error_code ec;
            fs::remove(WithSuffix(path_, companion), ec);
        }
        if (!PrefsFile::Create(path_).empty()) return false;
        // The new file has none of our values, so all are marked for the write that CommitPending
        // does next.
        opened = PrefsFile::Open(path_);
        MarkAllChanged();
    }
    if (opened.status != PrefsFile::Status::Opened || opened.readOnly) return false;
    // The file holds what we loaded from it: nobody else writes while we hold the directory.
    file_ = std::move(opened.file);
    backing_ = Backing::File;
    retryGap_ = retryIn_ = 1;
    Debug::Logf("saved data \"{}\" can be written again", path_.string());
    return true;
}

// Just a definite "no such file" counts as gone; another failure, such as a denied permission,
// must not lead to the store being made again.
bool PlayerPrefsStore::FileIsInPlace() const {
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0 || errno != ENOENT;
}

void PlayerPrefsStore::MarkAllChanged() {
    clearAll_ = true;
    for (const auto& entry : entries_)
        dirty_.insert(entry.first);
}

// Does not wait for the retry gap. Without a file_ this still succeeds once CommitPending has:
// nothing was pending, or nothing is to be kept.
bool PlayerPrefsStore::Save() {
    if (!CommitPending(true)) return false;
    return !file_ || file_->Checkpoint().empty();
}

std::size_t PlayerPrefsStore::unsavedCount() const {
    if (!keep_) return 0;
    // A clear with no key set after it counts as one change; a clear followed by three new keys
    // counts as three.
    return std::max<std::size_t>(dirty_.size(), clearAll_ ? 1 : 0);
}

void PlayerPrefsStore::OnQuit() {
    Save();
    // Goes by what is still marked and not by Save's result, as a failed checkpoint leaves the
    // changes committed.
    const std::size_t lost = unsavedCount();
    if (lost == 0) return;
    const fs::path dir = path_.parent_path();
    Debug::LogErrorf("{} changed {} could not be saved{}; this run's progress is lost", lost,
                     lost == 1 ? "value" : "values",
                     dir.empty() ? "" : fmt::format(" in \"{}\"", dir.string()));
}

void PlayerPrefsStore::ReportWriteError(const std::string& reason) {
    // Logs once for a row of failures; CommitPending resets the flag after a write that works.
    if (writeFailing_) return;
    writeFailing_ = true;
    Debug::LogErrorf("cannot write saved data \"{}\": {}; the changes are kept and retried",
                     path_.string(), reason);
}

}  // namespace engine
