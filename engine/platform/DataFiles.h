#pragma once

#include <filesystem>

namespace engine {

// Where the game's read-only data files are, found from the binary's own place so that an
// installed game and a build folder both work without settings: <bin>/../share/hopbrawl when
// installed (bin/ and share/ side by side under one prefix), <bin>/share/hopbrawl in a build
// folder, which mirrors data/ there. Empty when neither is a directory.
std::filesystem::path DataFilesDirectory(const std::filesystem::path& executable);

// The same for the running binary.
std::filesystem::path DataFilesDirectory();

}  // namespace engine
