#include "engine/platform/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr const char* kModuleFile = "hopbrawl-window.so";
constexpr const char* kEntryPoint = "hopbrawl_window_module";

WindowModule* provided = nullptr;

// Only from beside the binary (never from a search path or the working directory): installed
// under <prefix>/lib/hopbrawl next to <prefix>/bin, in a build folder under <bin>/lib/hopbrawl.
std::filesystem::path ModulePath(std::string& error) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        error = fmt::format("cannot tell where the game is installed: {}", failed.message());
        return {};
    }
    const std::filesystem::path bin = self.parent_path();
    const std::filesystem::path candidates[] = {
        bin.parent_path() / "lib" / "hopbrawl" / kModuleFile,
        bin / "lib" / "hopbrawl" / kModuleFile};
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate, failed)) return candidate;
    }
    error = fmt::format("the window module {} is not installed (looked in {} and {})", kModuleFile,
                        candidates[0].parent_path().string(), candidates[1].parent_path().string());
    return {};
}

WindowModule* Load(std::string& error) {
    const std::filesystem::path path = ModulePath(error);
    if (path.empty()) return nullptr;
    // Kept for the life of the process: objects it made may outlive any owner of ours.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = fmt::format("cannot load the window module: {}", dlerror());
        return nullptr;
    }
    using Entry = WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryPoint));
    if (!entry) {
        error = fmt::format("the window module {} has no {}", path.string(), kEntryPoint);
        return nullptr;
    }
    return entry();
}

}  // namespace

void ProvideWindowModule(WindowModule* module) {
    provided = module;
}

WindowModule* FindWindowModule(std::string& error) {
    if (provided) return provided;
    static std::once_flag once;
    static WindowModule* loaded = nullptr;
    static std::string loadError;
    std::call_once(once, [] { loaded = Load(loadError); });
    if (!loaded) error = loadError;
    return loaded;
}

}  // namespace engine
