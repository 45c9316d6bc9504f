/*
 * Makes a uniquely named directory and deletes it on destruction. A failure does not throw: path_
 * stays empty and error_ holds the reason.
 */
#include "launch/replay/ScratchDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace hopbrawl {

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error_ = ec.message();
        return;
    }
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern must be writable and holds the real name
    // afterwards.
    if (!::mkdtemp(pattern.data())) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    if (path_.empty()) return;
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace hopbrawl
