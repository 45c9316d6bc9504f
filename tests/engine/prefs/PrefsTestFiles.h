/*
 * Lets the preference tests inspect and damage files behind the store's back. Files are handled as
 * raw bytes, and SQL goes straight to SQLite on a connection that lives for one call, so nothing
 * stays open in between. RawQuery throws on failure, while the byte helpers report nothing: a file
 * that cannot be opened reads as an empty string. Changes to the environment are undone when their
 * guard leaves scope.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include "tests/support/TempDir.h"

namespace prefs_test {

using TempDir = testing_support::TempDir;

// Sets (or, given null, removes) an environment variable for the scope's life.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the memory getenv points to may change with the setenv
        // below. An empty optional records that the variable was unset.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Not copied, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on a database file outside the store, as another program would. Returns the first
// column of every row; throws on an SQLite error.
inline std::vector<std::string> RawQuery(const std::filesystem::path& db, const std::string& sql,
                                         bool create = false) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(db.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails: it holds the message, which must
        // be copied before the handle is closed.
        const std::string error = sqlite3_errmsg(raw);
        sqlite3_close(raw);
        throw std::runtime_error(error);
    }
    std::vector<std::string> rows;
    char* message = nullptr;
    const int rc = sqlite3_exec(
        raw, sql.c_str(),
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
            return 0;
        },
        &rows, &message);
    const std::string error = rc == SQLITE_OK ? "" : (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    sqlite3_close(raw);
    if (!error.empty()) throw std::runtime_error(error);
    return rows;
}

// Every file name in dir that starts with prefix.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& dir,
                                                  const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // With start position 0, rfind can match only at the beginning of the name.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

}  // namespace prefs_test
