#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

Debug::Listener& CurrentListener() {
    static Debug::Listener listener = &Debug::WriteToStderr;
    return listener;
}

}  // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    if (CurrentListener()) CurrentListener()(level, message);
}

Debug::Listener Debug::SetListener(Listener listener) {
    Listener previous = std::move(CurrentListener());
    CurrentListener() = std::move(listener);
    return previous;
}

void Debug::WriteToStderr(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    fmt::print(stderr, "{}{}\n", prefix, message);
}

}  // namespace engine
