#pragma once

// Runs the real binary as a user would, with its standard streams and its user chosen by the
// test, on a data directory the test names.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace reliability {

using Json = nlohmann::ordered_json;
using testing_support::GameRun;
using testing_support::Process;
using testing_support::Sink;

// The game's arguments (nothing is added to them), its streams, and its user.
struct Launch : testing_support::Launch {
    // Run as an ordinary user even when the test is root, whom file modes do not stop.
    bool unprivileged = false;
};

// A scratch folder, open to every user, for the runs' data directories and, for runs as
// another user, a copy of the binary they can reach.
class Workspace {
  public:
    Workspace();
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

    // Starts the game; testing_support::WaitForRun ends it.
    std::unique_ptr<Process> Start(const Launch& launch);
    GameRun Run(const Launch& launch) { return testing_support::WaitForRun(*Start(launch)); }

  private:
    const std::string& UnprivilegedBinary();

    testing_support::TempDir dir_;
    std::string copied_;
};

// The user the unprivileged runs use.
constexpr uid_t kNobody = 65534;

// Every saved value as the game reads it (PrefsData::Snapshot), from the store in dir.
Json SavedValues(const std::filesystem::path& dir);
// Opens the store in dir in a game of the test's own, lets change() edit it, and commits.
void EditSaved(const std::filesystem::path& dir, const std::function<void()>& change);

}  // namespace reliability
