#include "engine/core/Log.h"

#include <unistd.h>

#include <cerrno>
#include <string>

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
    std::string line = prefix;
    line += message;
    line += '\n';
    // One write per line, so lines from two processes sharing the stream do not interleave.
    // A log that cannot be written (closed, full, its reader gone) is lost, never fatal: the
    // game must not stop over its own diagnostics.
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace engine
