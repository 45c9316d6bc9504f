#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows from the top) as a PNG. Returns an empty string, or why it failed.
std::string WritePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba);

}  // namespace engine
