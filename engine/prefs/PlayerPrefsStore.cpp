#include "engine/prefs/PlayerPrefsStore.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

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
    if (!parent.empty() && parent != dir) {
        if (std::string error = EnsureDirectory(parent); !error.empty()) return error;
    }
    if (::mkdir(dir.c_str(), 0700) != 0) {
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
    auto taken = [](const fs::path& t) {
        if (Exists(t)) return true;
        for (std::string_view companion : kCompanions) {
            if (Exists(WithSuffix(t, companion))) return true;
        }
        return false;
    };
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

PlayerPrefsStore::~PlayerPrefsStore() {
    Close();
}

void PlayerPrefsStore::Close() {
    if (!file_) return;
    Commit();
    file_.reset();
}

bool PlayerPrefsStore::Open(const fs::path& dataDir) {
    const bool reopening = file_ != nullptr;
    Close();
    // What the previous file held is no longer ours; uncommitted changes still are.
    if (reopening)
        std::erase_if(entries_, [this](const auto& e) { return !dirty_.contains(e.first); });
    path_ = dataDir / kFileName;
    auto memoryOnly = [this](const std::string& what) {
        Debug::LogErrorf("{}; saved data is kept in memory only for this run", what);
        return false;
    };

    if (dataDir.empty()) return memoryOnly("no data directory is known");
    if (std::string error = EnsureDirectory(dataDir); !error.empty()) {
        return memoryOnly(
            fmt::format("cannot create the data directory \"{}\": {}", dataDir.string(), error));
    }

    PrefsFile::OpenResult opened = PrefsFile::Open(path_);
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
            break;
        }
        if (std::string error = PrefsFile::Create(path_); !error.empty()) {
            return memoryOnly(
                fmt::format("cannot create the saved data \"{}\": {}", path_.string(), error));
        }
        opened = PrefsFile::Open(path_);
    }
    if (opened.status != PrefsFile::Status::Opened) {
        return memoryOnly(
            fmt::format("cannot use the saved data \"{}\": {}", path_.string(), opened.reason));
    }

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
    file_ = std::move(opened.file);
    writeFailing_ = false;
    return true;
}

const PrefsValue* PlayerPrefsStore::Find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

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
    if (entries_.erase(key) > 0 || !file_) dirty_.insert(key);
}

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
    // Without a file the changes stay pending, to be merged if a file is opened later.
    if (!file_ || !hasPendingChanges()) return true;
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

bool PlayerPrefsStore::Save() {
    if (!Commit()) return false;
    return !file_ || file_->Checkpoint().empty();
}

void PlayerPrefsStore::ReportWriteError(const std::string& reason) {
    if (writeFailing_) return;
    writeFailing_ = true;
    Debug::LogErrorf("cannot write saved data \"{}\": {}; the changes are kept and retried",
                     path_.string(), reason);
}

}  // namespace engine
