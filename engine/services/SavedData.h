#pragma once

#include <cstddef>
#include <filesystem>

namespace engine {

class Engine;

// Opens a run's saved data in dataDir: the preference store, which takes the directory for the
// run, then the analytics file beside it when the store may be written (a read-only store keeps
// analytics in memory too). False when another copy of the game holds the directory: one error
// says so, and nothing was changed.
bool OpenSavedData(Engine& engine, const std::filesystem::path& dataDir);

// The values changed in this run that could not be saved (0 when all were, or when no data
// directory was asked for); reported at quit by the store.
std::size_t UnsavedValues(Engine& engine);

}  // namespace engine
