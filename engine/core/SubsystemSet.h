#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/FrameSubsystem.h"

namespace engine {
namespace detail {

std::size_t NewSubsystemSlot();

// A number per subsystem type, handed out on first use, so a lookup is an index and never a
// type comparison.
template <class T>
std::size_t SubsystemSlot() {
    static const std::size_t slot = NewSubsystemSlot();
    return slot;
}

template <class T>
constexpr SubsystemOrder OrderOf() {
    if constexpr (requires { T::kOrder; }) {
        return T::kOrder;
    } else {
        return SubsystemOrder::Game;
    }
}

}  // namespace detail

// The run's subsystems: one of each type, made on first use, found by type in constant time,
// and visited in SubsystemOrder.
class SubsystemSet {
  public:
    SubsystemSet() = default;
    SubsystemSet(const SubsystemSet&) = delete;
    SubsystemSet& operator=(const SubsystemSet&) = delete;
    ~SubsystemSet() { Clear(); }

    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto created = std::make_unique<T>();
        T* raw = created.get();
        Add(detail::SubsystemSlot<T>(), detail::OrderOf<T>(), std::move(created));
        return *raw;
    }

    template <class T>
    T* Find() const {
        const std::size_t slot = detail::SubsystemSlot<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }

    // A hook may bring a subsystem to life (a click that makes the run's first tween); one made
    // during the visit takes its first turn in the next one.
    template <class F>
    void ForEach(F&& call) {
        for (cursor_ = 0; cursor_ < ordered_.size(); ++cursor_)
            call(*ordered_[cursor_].subsystem);
        cursor_ = kNotVisiting;
    }

    // Last made, first gone: a subsystem may still call on those made before it.
    void Clear();

  private:
    static constexpr std::size_t kNotVisiting = std::numeric_limits<std::size_t>::max();
    struct Entry {
        SubsystemOrder order;
        std::unique_ptr<FrameSubsystem> subsystem;
    };
    void Add(std::size_t slot, SubsystemOrder order, std::unique_ptr<FrameSubsystem> subsystem);

    std::vector<Entry> ordered_;
    std::vector<FrameSubsystem*> bySlot_;
    std::vector<std::size_t> creation_;  // slots in the order they were made
    std::size_t cursor_ = kNotVisiting;
};

}  // namespace engine
