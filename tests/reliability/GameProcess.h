#pragma once

// Runs the real binary as a user would, with its standard streams and its user chosen by the
// test, on a data directory the test names.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace reliability {

using Json = nlohmann::ordered_json;

// What a standard output stream is attached to.
enum class Sink {
    File,        // a file the test reads back
    Closed,      // no descriptor at all (2>&-)
    Full,        // /dev/full: every write fails with no space left
    ReaderGone,  // a pipe whose reader has already gone
};

struct Launch {
    std::vector<std::string> args;  // after the binary; nothing is added
    std::string input;              // standard input, unless inputFd is given
    int inputFd = -1;               // a descriptor to read standard input from instead
    Sink out = Sink::File;
    Sink err = Sink::File;
    // Run as an ordinary user even when the test is root, whom file modes do not stop.
    bool unprivileged = false;
};

struct Finished {
    int exitCode = -1;  // 128 + the signal when killed
    std::string out;
    std::string err;
    std::vector<Json> Replies() const;  // stdout's JSON lines that answer a command
    std::vector<std::string> ErrLines() const;
};

// A scratch folder, open to every user, holding each run's streams and, for runs as another
// user, a copy of the binary they can reach.
class Workspace {
  public:
    Workspace();
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

    // Starts the game (or throws: a test never gets a pid that is not a child); Wait ends it.
    pid_t Start(const Launch& launch);
    // Waits for the run to end; one that has not ended after two minutes is killed and fails
    // the test: a hang is a fault, not a slow machine.
    Finished Wait(pid_t pid);
    Finished Run(const Launch& launch) { return Wait(Start(launch)); }
    // What a run started with Sink::File has written to stdout so far.
    std::string OutputSoFar(pid_t pid);

  private:
    const std::string& UnprivilegedBinary();

    testing_support::TempDir dir_;
    std::string binary_;
    std::string copied_;
    int runs_ = 0;
    int current_ = 0;
    std::map<pid_t, int> pids_;  // each run's number, which names its stream files
};

// The user the unprivileged runs use.
constexpr uid_t kNobody = 65534;

// Every saved value as the game reads it (PrefsData::Snapshot), from the store in dir.
Json SavedValues(const std::filesystem::path& dir);
// Opens the store in dir in a game of the test's own, lets change() edit it, and commits.
void EditSaved(const std::filesystem::path& dir, const std::function<void()>& change);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace reliability
