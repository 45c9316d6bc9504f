/*
 * Starts the game's binary for the tests and reads or edits its saved data from inside the test
 * process. Start turns a Launch into a process, going through setpriv and a copied binary when
 * root asks for an unprivileged run. SavedValues and EditSaved instead boot a small headless
 * engine, because the saved values are reached through the static PlayerPrefs store, which must be
 * opened first. That engine shuts down when the call returns.
 */
#include "tests/reliability/Workspace.h"

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "game/saves/PrefsData.h"

namespace reliability {
namespace fs = std::filesystem;

Workspace::Workspace() {
    // Mode 0755: other users may enter and read but not create anything here, so a test must
    // itself make the data directory of an unprivileged run.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
}

const std::string& Workspace::UnprivilegedBinary() {
    // The build tree may sit where another user cannot go (root's home in CI).
    if (copied_.empty()) {
        const fs::path copy = dir_ / "hopbrawl";
        fs::copy_file(testing_support::GameBinary(), copy, fs::copy_options::overwrite_existing);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        copied_ = copy.string();
    }
    return copied_;
}

std::unique_ptr<Process> Workspace::Start(const Launch& launch) {
    testing_support::Launch run = launch;
    // Only root can switch to another user; for anyone else the test's own user is already an
    // ordinary one.
    if (launch.unprivileged && geteuid() == 0) {
        run.program = "setpriv";
        // The command becomes: setpriv --reuid=65534 --regid=65534 --clear-groups, the copied
        // binary, then the game's own arguments.
        run.args.insert(run.args.begin(),
                        {fmt::format("--reuid={}", kNobody), fmt::format("--regid={}", kNobody),
                         "--clear-groups", UnprivilegedBinary()});
    } else {
        run.program = testing_support::GameBinary();
    }
    return std::make_unique<Process>(std::move(run));
}

namespace {

// A game of the test's own with its store open on dir, for as long as it lives.
class StoreGame {
  public:
    explicit StoreGame(const fs::path& dir) : game_(std::make_unique<engine::HeadlessPlatform>()) {
        game_.RegisterScene("Test", [] {});
        game_.Boot("Test");
        if (!engine::PlayerPrefs::store().Open(dir)) ADD_FAILURE() << "cannot open " << dir;
    }
    ~StoreGame() { game_.Shutdown(); }

  private:
    engine::Engine game_;
};

}  // namespace

Json SavedValues(const fs::path& dir) {
    StoreGame game(dir);
    // Going through text turns the snapshot into the ordered Json type. The result is complete
    // before game is destroyed.
    return Json::parse(CleanProject::PrefsData::Snapshot().dump());
}

void EditSaved(const fs::path& dir, const std::function<void()>& change) {
    StoreGame game(dir);
    change();
    engine::PlayerPrefs::Save();
}

}  // namespace reliability
