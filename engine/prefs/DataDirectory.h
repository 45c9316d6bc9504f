#pragma once

#include <filesystem>

namespace engine {

// Where saved data lives when no directory is given: $XDG_DATA_HOME/hopbrawl when that variable
// holds an absolute path, else ~/.local/share/hopbrawl. Empty when no home directory is known.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
