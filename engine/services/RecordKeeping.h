#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Records kept in memory for automation and tests (haptic requests, analytics records) hold the
// latest few thousand only: once kMostRecords are kept, the older half goes. So a week-long run
// keeps flat memory, and a full record reuses its storage instead of growing.
constexpr std::size_t kMostRecords = 4096;

template <class T>
void KeepRecord(std::vector<T>& records, T record) {
    if (records.size() >= kMostRecords) {
        records.erase(records.begin(),
                      records.begin() + static_cast<std::ptrdiff_t>(records.size() / 2));
    }
    records.push_back(std::move(record));
}

}  // namespace engine
