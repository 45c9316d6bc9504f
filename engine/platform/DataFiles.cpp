#include "engine/platform/DataFiles.h"

#include <system_error>

namespace engine {
namespace {

constexpr const char* kGameFolder = "hopbrawl";

}  // namespace

std::filesystem::path DataFilesDirectory(const std::filesystem::path& executable) {
    const std::filesystem::path bin = executable.parent_path();
    for (const auto& candidate :
         {bin.parent_path() / "share" / kGameFolder, bin / "share" / kGameFolder}) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return {};
}

std::filesystem::path DataFilesDirectory() {
    std::error_code error;
    // The link names the binary itself, wherever it was started from and through whatever link.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return DataFilesDirectory(self);
}

}  // namespace engine
