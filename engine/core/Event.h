#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A callable that knows its identity: two delegates bound to the same method of the same object
// (or to the same free function) compare equal, which is what lets a handler be removed again.
// A delegate made from a lambda equals only its own copies. A delegate bound to a method of a
// scene object does nothing once that object is destroyed, so a subscription can never call
// freed memory, whether or not its subscriber remembered to unsubscribe.
template <class... Args>
class Delegate {
  public:
    Delegate() = default;

    template <class T>
    Delegate(T* object, void (T::*method)(Args...)) : object_(object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (object) lifetime_ = object->lifetime();
        }
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(method_));
        std::memcpy(method_, &method, sizeof(Method));
        thunk_ = [](const Delegate& d, Args... args) {
            Method m;
            std::memcpy(&m, d.method_, sizeof(Method));
            (static_cast<T*>(d.object_)->*m)(std::forward<Args>(args)...);
        };
    }

    Delegate(void (*function)(Args...)) {  // NOLINT: implicit on purpose, like a C# method group
        BindFunction(function);
    }

    template <class F>
    requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
        Delegate(F&& functor) {  // NOLINT: implicit on purpose
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            BindFunction(static_cast<void (*)(Args...)>(functor));
        } else {
            functor_ = std::make_shared<std::function<void(Args...)>>(std::forward<F>(functor));
            thunk_ = [](const Delegate& d, Args... args) {
                (*d.functor_)(std::forward<Args>(args)...);
            };
        }
    }

    void operator()(Args... args) const {
        if (!targetAlive()) return;
        thunk_(*this, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return thunk_ != nullptr; }
    bool targetAlive() const { return !lifetime_ || lifetime_->alive; }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.thunk_ == b.thunk_ && a.object_ == b.object_ && a.functor_ == b.functor_ &&
               std::memcmp(a.method_, b.method_, sizeof(method_)) == 0;
    }

  private:
    void BindFunction(void (*function)(Args...)) {
        using Function = void (*)(Args...);
        std::memcpy(method_, &function, sizeof(Function));
        thunk_ = [](const Delegate& d, Args... args) {
            Function f;
            std::memcpy(&f, d.method_, sizeof(Function));
            f(std::forward<Args>(args)...);
        };
    }

    using Thunk = void (*)(const Delegate&, Args...);
    Thunk thunk_ = nullptr;
    void* object_ = nullptr;
    alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
    std::shared_ptr<std::function<void(Args...)>> functor_;
    std::shared_ptr<Lifetime> lifetime_;  // of the scene object bound, if it is one
};

// A multicast event. Raising calls the handlers as they stood when the raise began, in order;
// += appends, -= removes the last equal handler. An event made with a default handler keeps it
// first for good, so raising never needs a test for subscribers.
template <class... Args>
class Event {
  public:
    using Handler = Delegate<Args...>;

    Event() : handlers_(std::make_shared<const List>()) {}
    explicit Event(Handler defaultHandler)
        : handlers_(std::make_shared<const List>(List{defaultHandler})),
          default_(std::move(defaultHandler)) {}

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator+=(Handler handler) {
        // Handlers of destroyed objects are dropped here, so the list does not grow with them.
        auto next = std::make_shared<List>();
        next->reserve(handlers_->size() + 1);
        for (const Handler& h : *handlers_) {
            if (h.targetAlive()) next->push_back(h);
        }
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
        return *this;
    }

    Event& operator-=(const Handler& handler) {
        const std::size_t first = default_ ? 1 : 0;
        for (std::size_t i = handlers_->size(); i > first; --i) {
            if ((*handlers_)[i - 1] == handler) {
                auto next = std::make_shared<List>(*handlers_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i - 1));
                handlers_ = std::move(next);
                break;
            }
        }
        return *this;
    }

    void operator()(Args... args) const {
        if (observer_) observer_(args...);
        // The list is never changed in place, so holding it is the snapshot.
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const Handler& h : *snapshot)
            h(args...);
    }

    std::size_t handlerCount() const { return handlers_->size(); }

    // Sees every raise first, before any handler; not a subscriber (tracing, recording).
    void SetObserver(Handler observer) { observer_ = std::move(observer); }

    // Drops every subscriber, keeping the default handler.
    void Reset() {
        handlers_ = default_ ? std::make_shared<const List>(List{default_})
                             : std::make_shared<const List>();
    }

  private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> handlers_;
    Handler default_;
    Handler observer_;
};

}  // namespace engine
