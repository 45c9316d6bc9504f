#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind the preference store: validating and loading it, creating it, and
// writing one transaction of changes. Policy (what to do with a bad file, what to log) belongs
// to PlayerPrefsStore.
class PrefsFile {
  public:
    enum class Status {
        Opened,     // a valid store, loaded (writable unless readOnly says otherwise)
        Damaged,    // a store with rows that hold no valid value: the others are loaded, the
                    // file is closed untouched, to be moved aside
        Missing,    // nothing at the path
        NotAStore,  // something is there, but not a store of ours: move it aside
        Unusable,   // the store cannot be read or written (permissions, locks, I/O)
    };
    struct OpenResult {
        Status status = Status::Missing;
        std::string reason;  // why, when not Opened
        // Opened but only for reading: the file or its directory may not be written. No file
        // object is kept then; the entries are all there is.
        bool readOnly = false;
        std::unique_ptr<PrefsFile> file;
        std::map<std::string, PrefsValue> entries;
        // The keys of the rows left out, made safe to show.
        std::vector<std::string> dropped;
        // Unusable because writing was refused: the file may still be readable.
        bool writeRefused = false;
    };
    // A change to write: the key, and its new value or null for a deletion.
    using Change = std::pair<const std::string*, const PrefsValue*>;

    // The only table a store holds, exactly as it is created.
    static constexpr const char* kCreateTable =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
        "('int','float','string')), value NOT NULL)";

    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens an existing store and reads every valid entry; one that may only be read is read.
    // A file that is not a valid store, or that holds bad rows, is left exactly as it was found.
    static OpenResult Open(const std::filesystem::path& path);
    // Makes an empty store at path, which must not exist. Returns the reason on failure.
    static std::string Create(const std::filesystem::path& path);

    // One transaction: everything is deleted first when clearAll is set, then each change is
    // applied. On failure nothing is changed and the reason is returned.
    std::string Write(bool clearAll, const std::vector<Change>& changes);
    // Moves what the log holds into the main file and syncs both, so that everything written
    // so far also survives a power cut.
    std::string Checkpoint();

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit PrefsFile(sqlite3* db) : db_(db) {}
    static OpenResult OpenAndRead(const std::filesystem::path& path, bool readOnly);
    std::string Prepare();
    std::string Step(sqlite3_stmt* statement);

    sqlite3* db_;
    Statement begin_, commit_, rollback_, upsert_, erase_, clear_;
};

}  // namespace engine
