/*
 * Steps a list of tweens once per AfterUpdate call: each entry is skipped, dropped or advanced,
 * and the finished ones are erased together at the end. Add stamps a tween with the current frame
 * number, and AfterUpdate compares that stamp to hold the tween back until a later frame. Kill
 * only marks tweens as done, so a callback can call it while the list is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

void Report(const std::exception& e, const char* step) {
    Debug::LogErrorf("{} in Tween.{}: {}", DottedTypeName(typeid(e)), step, e.what());
}

}  // namespace

TweenManager& TweenManager::Current() {
    return Engine::Current().Subsystem<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<Tweener> tween) {
    tween->addedInFrame = Engine::Current().time().frameCount;
    tweens_.push_back(std::move(tween));
}

int TweenManager::Kill(const void* key) {
    int killed = 0;
    for (const auto& t : tweens_) {
        // A done tween can stay listed until the sweep, so it is passed over here and not counted
        // again.
        if (!t->done() && t->target().key() == key) {
            t->Kill();
            ++killed;
        }
    }
    return killed;
}

int TweenManager::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done(); }));
}

void TweenManager::AfterUpdate(double deltaTime) {
    const std::int64_t frame = Engine::Current().time().frameCount;
    // By index and by raw pointer: callbacks may append tweens (which reallocates the list), but
    // nothing leaves it before the sweep below.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tweener* t = tweens_[i].get();
        if (t->done() || t->addedInFrame == frame) continue;
        if (!t->target().alive()) {
            t->Kill();
            continue;
        }
        bool completedNow = false;
        try {
            completedNow = t->Advance(deltaTime);
        } catch (const std::exception& e) {
            // A tween whose getter or setter fails would fail again every frame.
            Report(e, "Update");
            t->Kill();
            continue;
        }
        if (!completedNow) continue;
        try {
            t->RunOnComplete();
        } catch (const std::exception& e) {
            // The tween is already completed, so the sweep below removes it and the failed
            // callback is not run again.
            Report(e, "OnComplete");
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->done(); });
}

}  // namespace engine
