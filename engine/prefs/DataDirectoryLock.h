#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Ownership of a data directory for as long as this object holds it: an advisory lock on the
// directory itself, so that it works where the game may only read, and the kernel drops it when
// the process ends in any way, a kill included. Two copies of the game on one directory would
// each keep the saved values in memory and overwrite each other's progress.
class DataDirectoryLock {
  public:
    enum class Result { Held, HeldElsewhere, Failed };

    DataDirectoryLock() = default;
    ~DataDirectoryLock() { Release(); }
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    // Takes dir, which must exist, without waiting. Failed sets reason.
    Result Acquire(const std::filesystem::path& dir, std::string& reason);
    void Release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace engine
