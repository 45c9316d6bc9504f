#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The game's log. Lines go to stderr (stdout belongs to the automation protocol); a listener
// can be put in front of that, which tests use to read what was logged.
class Debug {
  public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message) { Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { Write(LogLevel::Error, message); }

    template <class... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogWarningf(fmt::format_string<A...> f, A&&... a) {
        LogWarning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogErrorf(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Replaces the listener (the default writes to stderr) and returns the one it replaced.
    static Listener SetListener(Listener listener);
    static void WriteToStderr(LogLevel level, std::string_view message);
};

}  // namespace engine
