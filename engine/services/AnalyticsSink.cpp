#include "engine/services/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/RecordKeeping.h"

namespace engine {

std::string AnalyticsRecord::ToJsonLine() const {
    // Keys in a fixed order, so that two runs write the same bytes.
    nlohmann::ordered_json line;
    line["sdk"] = sdk;
    line["type"] = type;
    line["name"] = name;
    if (status) line["status"] = *status;
    if (value) {
        // Whole numbers (scores, counts) read as integers: "value":0 rather than 0.0.
        const double v = *value;
        if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) {
            line["value"] = static_cast<std::int64_t>(v);
        } else {
            line["value"] = v;
        }
    }
    if (!params.empty()) line["params"] = params;
    // Names come from game code and may hold anything; a broken UTF-8 sequence must not throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AnalyticsSink& AnalyticsSink::Current() {
    return Engine::Current().Subsystem<AnalyticsSink>();
}

AnalyticsSink::~AnalyticsSink() {
    Close();
}

bool AnalyticsSink::Open(const std::filesystem::path& dataDir) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path path = dataDir / kFileName;
    // Without O_NONBLOCK a FIFO in the file's place would hold the start-up until a reader
    // came; it, like anything but a regular file, is refused below. The events are the
    // player's own, like the saved data: private.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    auto refuse = [&path] {
        Debug::LogWarningf("analytics: '{}' is not a regular file; events are kept in memory only",
                           path.string());
        return false;
    };
    // A FIFO nobody reads cannot even be opened this way.
    if (fd < 0 && errno == ENXIO) return refuse();
    if (fd < 0) {
        Debug::LogErrorf("analytics: cannot open '{}' ({}); events are kept in memory only",
                         path.string(), std::strerror(errno));
        return false;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return refuse();
    }
    // A file an earlier version made readable by all is made private too.
    if ((opened.st_mode & 077) != 0 && opened.st_uid == ::geteuid()) ::fchmod(fd, 0600);
    fd_ = fd;
    path_ = path;
    writeFailed_ = false;
    // A line torn by an earlier kill stays a line of its own; ours start on a fresh one.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && info.st_size > 0) {
        const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (reader >= 0) {
            if (::pread(reader, &last, 1, info.st_size - 1) != 1) last = '\n';
            ::close(reader);
        }
        if (last != '\n') pending_.insert(pending_.begin(), '\n');
    }
    Flush();
    return true;
}

void AnalyticsSink::Append(AnalyticsRecord record) {
    pending_ += record.ToJsonLine();
    pending_ += '\n';
    KeepRecord(records_, std::move(record));
}

void AnalyticsSink::Flush() {
    if (fd_ < 0 || pending_.empty()) return;
    std::size_t written = 0;
    while (written < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + written, pending_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!writeFailed_) {
                Debug::LogErrorf("analytics: cannot write to '{}' ({}); will try again",
                                 path_.string(), std::strerror(errno));
                writeFailed_ = true;
            }
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    pending_.erase(0, written);
}

void AnalyticsSink::EndOfFrame() {
    Flush();
}

void AnalyticsSink::OnQuit() {
    Flush();
}

void AnalyticsSink::Close() {
    if (fd_ < 0) return;
    Flush();
    ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
