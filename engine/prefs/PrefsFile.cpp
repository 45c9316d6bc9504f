#include "engine/prefs/PrefsFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Another process may hold the write lock for a moment (a second copy of the game).
constexpr int kBusyTimeoutMs = 250;
// A NaN cannot be stored as a REAL (SQLite turns it into NULL), so it is kept as this text.
constexpr std::string_view kNaNText = "NaN";
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// Failures that say the file or its directory may be read but not written.
bool RefusesWriting(int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

PrefsFile::Status Classify(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? PrefsFile::Status::NotAStore
                                                                 : PrefsFile::Status::Unusable;
}

std::string Describe(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Runs a statement over every row it yields; row() returns false to stop early.
template <class Row>
int ForEachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (!row(raw)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    sqlite3_finalize(raw);
    return rc;
}

// The value of one row as its type says, or nothing when the row does not hold such a value.
std::optional<PrefsValue> DecodeValue(std::string_view type, sqlite3_stmt* row, int column) {
    const int storage = sqlite3_column_type(row, column);
    if (type == "int") {
        if (storage != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(row, column);
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
        return PrefsValue(static_cast<std::int32_t>(v));
    }
    if (type == "float") {
        if (storage == SQLITE_TEXT && ColumnText(row, column) == kNaNText) {
            return PrefsValue(std::numeric_limits<float>::quiet_NaN());
        }
        if (storage != SQLITE_FLOAT) return std::nullopt;
        const double v = sqlite3_column_double(row, column);
        // Narrowing a finite double beyond the float range is undefined.
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return PrefsValue(static_cast<float>(v));
    }
    if (type == "string") {
        if (storage != SQLITE_TEXT) return std::nullopt;
        return PrefsValue(std::string(ColumnText(row, column)));
    }
    return std::nullopt;
}

// A row's key as a warning may show it: printable ASCII as it is, anything else as \xNN, cut
// after a few dozen characters, in double quotes.
std::string ShownKey(std::string_view key) {
    constexpr std::size_t kShown = 64;
    std::string shown = "\"";
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i == kShown) {
            shown += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(key[i]);
        shown += byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\'
                     ? std::string(1, key[i])
                     : fmt::format("\\x{:02X}", byte);
    }
    return shown + "\"";
}

// The file's content on the disk before anything names it. Empty when done, else why not.
std::string SyncFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const bool synced = ::fdatasync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? std::string() : std::strerror(error);
}

// Makes a rename or a link inside dir last through a power cut.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

// The file as a read-only URI. Without write access SQLite cannot build the shared index it
// reads a log through, so a file without a log is opened as immutable, which needs none; we
// hold the data directory, so nothing changes it while we read.
std::string ReadOnlyUri(const fs::path& path) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = std::isalnum(byte) || std::strchr("/-._~", c) != nullptr;
        uri += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    uri += "?mode=ro";
    std::error_code ec;
    const auto logSize = fs::file_size(WithSuffix(path, "-wal"), ec);
    if (ec || logSize == 0) uri += "&immutable=1";
    return uri;
}

}  // namespace

void PrefsFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsFile::~PrefsFile() {
    // Statements go first: a connection closes only when none is left.
    for (Statement* s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &clear_})
        s->reset();
    sqlite3_close_v2(db_);
}

PrefsFile::OpenResult PrefsFile::Open(const fs::path& path) {
    std::vector<fs::path> absent;
    for (std::string_view companion : {"-wal", "-shm"}) {
        std::error_code ec;
        fs::path p = WithSuffix(path, companion);
        if (fs::symlink_status(p, ec).type() == fs::file_type::not_found) absent.push_back(p);
    }
    OpenResult result = OpenAndRead(path, false);
    // A store we may read but not write is still the player's progress: it is read.
    if (result.status == Status::Unusable && result.writeRefused) {
        OpenResult readOnly = OpenAndRead(path, true);
        if (readOnly.status != Status::Unusable) result = std::move(readOnly);
    }
    // Reading a file that says it keeps a log makes SQLite create an empty log and its index;
    // those are ours, not part of what is moved aside.
    if (result.status == Status::NotAStore || result.status == Status::Damaged) {
        for (const fs::path& p : absent) {
            std::error_code ec;
            fs::remove(p, ec);
        }
    }
    return result;
}

PrefsFile::OpenResult PrefsFile::OpenAndRead(const fs::path& path, bool readOnly) {
    OpenResult result;
    auto fail = [&result](Status status, std::string reason, bool writeRefused = false) {
        result.status = status;
        result.reason = std::move(reason);
        result.writeRefused = writeRefused;
        result.file.reset();
        result.entries.clear();
        result.dropped.clear();
        return std::move(result);
    };

    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        if (fs::symlink_status(path, ec).type() == fs::file_type::symlink) {
            return fail(Status::NotAStore, "it is a link to nothing");
        }
        return fail(Status::Missing, "it does not exist");
    }
    if (ec) return fail(Status::Unusable, ec.message());
    if (status.type() == fs::file_type::directory) {
        return fail(Status::NotAStore, "a directory is in its place");
    }
    if (status.type() != fs::file_type::regular) {
        return fail(Status::NotAStore, "it is not a regular file");
    }
    const auto size = fs::file_size(path, ec);
    if (ec) return fail(Status::Unusable, ec.message());
    // SQLite would take an empty file for an empty database; we never leave one behind.
    if (size == 0) return fail(Status::NotAStore, "the file is empty");

    sqlite3* raw = nullptr;
    const int openRc = readOnly
                           ? sqlite3_open_v2(ReadOnlyUri(path).c_str(), &raw,
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                           : sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<PrefsFile> file(new PrefsFile(raw));
    sqlite3* db = raw;
    if (openRc != SQLITE_OK) {
        return fail(Classify(openRc), Describe(raw, openRc), RefusesWriting(openRc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The file is the user's to edit: it may not make SQLite run anything on its behalf.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Closing would fold the log into the file and delete it; a file we reject must be moved
    // aside with its log as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto failWithDb = [&](int rc) {
        return fail(Classify(rc), Describe(db, rc), RefusesWriting(rc));
    };
    // A file it may not write SQLite opens for reading without a word.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        return fail(Status::Unusable, "the file may only be read", true);
    }

    // Everything up to the journal switch only reads, so a bad file is moved aside unchanged.
    bool sawTable = false, sawIndex = false, sawOther = false;
    int rc = ForEachRow(db, "SELECT type, name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        const std::string_view type = ColumnText(row, 0), name = ColumnText(row, 1);
        if (type == "table" && name == "prefs" && ColumnText(row, 2) == kCreateTable) {
            sawTable = true;
        } else if (type == "index" && name == "sqlite_autoindex_prefs_1") {
            sawIndex = true;
        } else {
            sawOther = true;
        }
        return true;
    });
    if (rc != SQLITE_DONE) return failWithDb(rc);
    if (!sawTable || !sawIndex) return fail(Status::NotAStore, "it has no prefs table");
    if (sawOther) return fail(Status::NotAStore, "it holds more than the prefs table");

    std::string integrity;
    rc = ForEachRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        integrity = ColumnText(row, 0);
        return false;
    });
    if (rc != SQLITE_DONE) return failWithDb(rc);
    if (integrity != "ok") return fail(Status::NotAStore, "integrity check: " + integrity);

    // One bad row costs only itself: a forged volume must not take the progress with it.
    rc = ForEachRow(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
        std::optional<PrefsValue> value = DecodeValue(ColumnText(row, 1), row, 2);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || !value) {
            result.dropped.push_back(ShownKey(ColumnText(row, 0)));
        } else {
            result.entries.emplace(std::string(ColumnText(row, 0)), std::move(*value));
        }
        return true;
    });
    if (rc != SQLITE_DONE) return failWithDb(rc);
    if (readOnly) {
        result.status = Status::Opened;
        result.readOnly = true;
        return result;
    }
    if (!result.dropped.empty()) {
        result.status = Status::Damaged;
        return result;  // closed without a checkpoint, exactly as found
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Write-ahead logging: a commit appends to the log and needs no sync to survive a killed
    // process; the log is synced at checkpoints. See docs/DESIGN.md, "Saved data".
    std::string mode;
    rc = ForEachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) {
        mode = ColumnText(row, 0);
        return false;
    });
    if (rc != SQLITE_DONE) return failWithDb(rc);
    if (mode != "wal") {
        // Switching needs the directory: a log is made beside the file.
        return fail(Status::Unusable, "cannot switch the file to write-ahead logging", true);
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWithDb(rc);

    if (std::string error = file->Prepare(); !error.empty()) return fail(Status::Unusable, error);
    // A directory we may read but not write shows only when the write lock is taken.
    for (Statement* probe : {&file->begin_, &file->commit_}) {
        if (std::string error = file->Step(probe->get()); !error.empty()) {
            return fail(Status::Unusable, error, RefusesWriting(sqlite3_extended_errcode(db)));
        }
    }
    result.status = Status::Opened;
    result.file = std::move(file);
    return result;
}

std::string PrefsFile::Create(const fs::path& path) {
    // Built under a temporary name and linked into place whole, so that a kill during creation
    // never leaves a half-made store at path.
    const fs::path temporary = WithSuffix(path, ".new");
    std::error_code ec;
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(WithSuffix(temporary, suffix), ec);

    // Made by hand first: the error names the real reason, and the file is the user's alone.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::string error;
    if (rc == SQLITE_OK) {
        // Nobody reads the file before it is linked into place, and a kill before that leaves
        // only a stray to remove: it needs no journal and no sync of SQLite's, only the one
        // below. It is born in write-ahead mode, so the first open need not switch it.
        const std::string script =
            std::string("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; ") + kCreateTable +
            "; PRAGMA journal_mode=WAL;";
        rc = sqlite3_exec(raw, script.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) error = Describe(raw, rc);
    if (sqlite3_close(raw) != SQLITE_OK && error.empty()) error = "cannot close the new store";
    if (error.empty()) error = SyncFile(temporary);
    if (!error.empty()) {
        fs::remove(temporary, ec);
        return error;
    }

    // A link never replaces: whatever took the name first stays. Only a store counts as made,
    // though: a link to nothing there would leave the game without one.
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        const int linkError = errno;
        if (linkError == EEXIST) {
            fs::remove(temporary, ec);
            if (fs::is_regular_file(path, ec)) return {};
            return "something else took its place";
        }
        // Some file systems have no hard links.
        fs::rename(temporary, path, ec);
        if (ec) {
            fs::remove(temporary, ec);
            return std::strerror(linkError);
        }
    }
    fs::remove(temporary, ec);
    SyncDirectory(path.parent_path());
    return {};
}

std::string PrefsFile::Prepare() {
    struct {
        Statement* statement;
        const char* sql;
    } const statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        statement->reset(raw);
    }
    return {};
}

std::string PrefsFile::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE || rc == SQLITE_ROW ? "" : Describe(db_, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::string PrefsFile::Write(bool clearAll, const std::vector<Change>& changes) {
    if (std::string error = Step(begin_.get()); !error.empty()) return error;
    std::string error;
    if (clearAll) error = Step(clear_.get());
    for (const auto& [key, value] : changes) {
        if (!error.empty()) break;
        sqlite3_stmt* statement = value ? upsert_.get() : erase_.get();
        // Keys and values are bound, never spliced into the statement text.
        sqlite3_bind_text64(statement, 1, key->data(), key->size(), SQLITE_STATIC, SQLITE_UTF8);
        if (value) {
            sqlite3_bind_text(statement, 2, kTypeNames[value->index()], -1, SQLITE_STATIC);
            if (const auto* i = std::get_if<std::int32_t>(value)) {
                sqlite3_bind_int(statement, 3, *i);
            } else if (const auto* f = std::get_if<float>(value)) {
                if (std::isnan(*f)) {
                    sqlite3_bind_text(statement, 3, kNaNText.data(),
                                      static_cast<int>(kNaNText.size()), SQLITE_STATIC);
                } else {
                    sqlite3_bind_double(statement, 3, *f);
                }
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_text64(statement, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        error = Step(statement);
    }
    if (error.empty()) error = Step(commit_.get());
    if (!error.empty() && !sqlite3_get_autocommit(db_)) Step(rollback_.get());
    return error;
}

std::string PrefsFile::Checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
}

}  // namespace engine
