#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kGameFolder = "hopbrawl";

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services started without a login environment still have a password entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    // A relative XDG path is invalid by the base-directory rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / kGameFolder;
    }
    const std::filesystem::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / kGameFolder;
}

}  // namespace engine
