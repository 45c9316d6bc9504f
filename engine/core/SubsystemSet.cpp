/*
 * Owns the subsystems in a list sorted by order, with a slot table beside it for lookup and a
 * creation list for teardown. Add must keep all three in step, and Clear empties them together.
 */
#include "engine/core/SubsystemSet.h"

#include <algorithm>

namespace engine {
namespace detail {

std::size_t NewSubsystemSlot() {
    static std::size_t next = 0;
    return next++;
}

}  // namespace detail

void SubsystemSet::Add(std::size_t slot, SubsystemOrder order,
                       std::unique_ptr<FrameSubsystem> subsystem) {
    // Slots are numbered across the whole process, so a set may have null gaps for types it never
    // made.
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = subsystem.get();
    creation_.push_back(slot);
    // Equal orders keep the sequence in which they were made.
    const auto at = std::upper_bound(ordered_.begin(), ordered_.end(), order,
                                     [](SubsystemOrder o, const Entry& e) { return o < e.order; });
    const auto index = static_cast<std::size_t>(at - ordered_.begin());
    // With the cursor at 2, an insert at 1 pushes the running entry to 3; the cursor follows, or
    // that entry would be called twice.
    if (cursor_ != kNotVisiting && index <= cursor_) ++cursor_;
    ordered_.insert(at, Entry{order, std::move(subsystem)});
}

void SubsystemSet::Clear() {
    while (!creation_.empty()) {
        const std::size_t slot = creation_.back();
        creation_.pop_back();
        FrameSubsystem* doomed = bySlot_[slot];
        auto it = std::find_if(ordered_.begin(), ordered_.end(),
                               [doomed](const Entry& e) { return e.subsystem.get() == doomed; });
        // Unlisted before it goes, so a destructor that looks its peers up finds only the living.
        std::unique_ptr<FrameSubsystem> owned = std::move(it->subsystem);
        ordered_.erase(it);
        bySlot_[slot] = nullptr;
        owned.reset();
    }
}

}  // namespace engine
