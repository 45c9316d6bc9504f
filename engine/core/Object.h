#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::int64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }
    bool alive() const { return lifetime_->alive; }

  private:
    friend class Engine;
    friend class ObjectLifecycle;
    friend class Destruction;
    std::shared_ptr<Lifetime> lifetime_;
    std::int64_t id_;
};

class MissingReferenceError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// A checked reference to a scene object or component: reads as null once its target is
// destroyed, never as a dangling pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: implicit on purpose
    Ref(T* target)          // NOLINT: implicit on purpose
        : target_(target), lifetime_(target ? target->lifetime() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT: implicit on purpose
        : Ref(other.get()) {}

    T* get() const { return lifetime_ && lifetime_->alive ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the pointer it stands for
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* checked() const {
        T* target = get();
        if (!target) throw MissingReferenceError("reference to a missing or destroyed object");
        return target;
    }

    T* target_ = nullptr;
    std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace engine
