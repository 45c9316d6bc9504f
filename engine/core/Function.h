/*
 * Erases the type of a callable behind a table of four operations: invoke, copy, move and destroy.
 * Construction puts the target in storage_, or in a block whose address storage_ holds, and then
 * points ops_ at the table for that type; later work on the target goes through ops_. A null ops_
 * is the empty state, and storage_ has meaning only while ops_ is set. The table's move writes
 * straight over its destination, so the destination must be empty beforehand.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Recycler.h"

namespace engine {

template <class Signature>
class Function;

// std::function's shape, without its heap: a callable of up to kInline bytes is kept in place,
// a larger one in a recycled block, so that the callbacks a frame makes and drops (tween
// getters, setters and completions, routine predicates) cost no allocation once warm. Calling
// an empty one throws std::bad_function_call, as std::function does.
template <class R, class... Args>
class Function<R(Args...)> {
  public:
    static constexpr std::size_t kInline = 48;

    Function() = default;
    Function(std::nullptr_t) {}  // NOLINT: implicit on purpose, as std::function's

    // The first constraint keeps this template from taking over copies and moves of Function
    // itself, which would wrap one function inside another.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Function(F&& callable) {  // NOLINT: implicit on purpose, as std::function's
        using Stored = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(callable)) return;  // an empty std::function or null pointer
        }
        if constexpr (kFitsInline<Stored>) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        } else {
            void* block = recycler::Take(sizeof(Stored));
            try {
                ::new (block) Stored(std::forward<F>(callable));
            } catch (...) {
                // The block has no owner until HeapSlot holds it, so a throwing constructor must
                // hand it back here.
                recycler::Give(block, sizeof(Stored));
                throw;
            }
            HeapSlot() = block;
        }
        ops_ = &kOpsFor<Stored>;
    }

    Function(const Function& other) {
        if (other.ops_) other.ops_->copy(other, *this);
    }
    Function(Function&& other) noexcept {
        if (other.ops_) other.ops_->move(other, *this);
    }
    Function& operator=(const Function& other) {
        // The copy is built in a temporary first, so if it throws, the present target is still
        // intact.
        if (this != &other) *this = Function(other);
        return *this;
    }
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->move(other, *this);
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Function() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    friend bool operator==(const Function& f, std::nullptr_t) { return !f; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(*this, std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*invoke)(const Function&, Args&&...);
        void (*copy)(const Function& from, Function& to);
        void (*move)(Function& from, Function& to) noexcept;  // leaves from empty
        void (*destroy)(Function&) noexcept;
    };

    // A 48-byte callable stays in place and a 56-byte one goes to a block. The move must not throw
    // because Move is noexcept and moves an inline target from one storage_ to another.
    template <class F>
    static constexpr bool kFitsInline =
        sizeof(F) <= kInline &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

    void*& HeapSlot() { return *std::launder(reinterpret_cast<void**>(storage_)); }
    void* HeapSlot() const { return *std::launder(reinterpret_cast<void* const*>(storage_)); }

    template <class F>
    F* Target() const {
        if constexpr (kFitsInline<F>) {
            return std::launder(reinterpret_cast<F*>(const_cast<unsigned char*>(storage_)));
        } else {
            return static_cast<F*>(HeapSlot());
        }
    }

    template <class F>
    static R Invoke(const Function& f, Args&&... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(*f.template Target<F>(), std::forward<Args>(args)...);
        } else {
            return std::invoke(*f.template Target<F>(), std::forward<Args>(args)...);
        }
    }
    // Each table refers to this function, so a callable that cannot be copied does not compile,
    // even if its Function is only ever moved.
    template <class F>
    static void Copy(const Function& from, Function& to) {
        to = Function(*from.template Target<F>());
    }
    template <class F>
    static void Move(Function& from, Function& to) noexcept {
        if constexpr (kFitsInline<F>) {
            ::new (static_cast<void*>(to.storage_)) F(std::move(*from.template Target<F>()));
            from.template Target<F>()->~F();
        } else {
            // Only the address changes hands, so a target in a block stays where it is and its own
            // move constructor is not run.
            to.HeapSlot() = from.HeapSlot();
        }
        to.ops_ = from.ops_;
        from.ops_ = nullptr;
    }
    template <class F>
    static void Destroy(Function& f) noexcept {
        F* target = f.template Target<F>();
        target->~F();
        // The size must equal the one passed to Take; both are the size of the stored type.
        if constexpr (!kFitsInline<F>) recycler::Give(target, sizeof(F));
    }

    // One constant table exists per stored type, so a Function carries a single pointer whatever
    // it holds.
    template <class F>
    static constexpr Ops kOpsFor{&Invoke<F>, &Copy<F>, &Move<F>, &Destroy<F>};

    void Reset() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(*this);  // ops_ is cleared first: the target may own this function's owner
    }

    alignas(std::max_align_t) unsigned char storage_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
