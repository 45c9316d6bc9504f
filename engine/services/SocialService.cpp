/*
 * Plays the part of an asynchronous back-end by counting frames. Init queues a completion and sets
 * the frame on which the answer is due; AfterUpdate gives the answer once that frame is reached.
 * The first answer sets initialized_, which ActivateApp and LogAppEvent need before they record
 * anything.
 */
#include "engine/services/SocialService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsSink.h"

namespace engine {

SocialService& SocialService::Current() {
    return Engine::Current().Subsystem<SocialService>();
}

void SocialService::Init(Completion onInitComplete) {
    // An empty completion is not queued, but the request still goes ahead.
    if (onInitComplete &&
        std::find(completions_.begin(), completions_.end(), onInitComplete) == completions_.end()) {
        completions_.push_back(std::move(onInitComplete));
    }
    // Joining keeps the due frame already set, so calling this every frame cannot push the answer
    // back.
    if (pending_) return;
    pending_ = true;
    // Once up, a request is answered on the next frame, as a real service answers it.
    dueFrame_ = Time::frameCount() + (initialized_ ? 1 : kInitFrames);
    if (!initialized_)
        AnalyticsSink::Current().Append({kSdk, "lifecycle", "InitRequest", {}, {}, {}});
}

void SocialService::AfterUpdate(double) {
    if (!pending_ || Time::frameCount() < dueFrame_) return;
    pending_ = false;
    if (!initialized_) {
        initialized_ = true;
        AnalyticsSink::Current().Append({kSdk, "lifecycle", "InitComplete", {}, {}, {}});
    }
    std::vector<Completion> completions;
    // The list is emptied and pending_ cleared before any call, so a completion may call Init
    // again: that queues into the fresh list for a later frame and leaves this loop's vector
    // untouched.
    completions.swap(completions_);
    for (const Completion& done : completions)
        done();
}

void SocialService::ActivateApp() {
    if (!initialized_) {
        Debug::LogWarning("social: ActivateApp before initialisation is ignored");
        return;
    }
    AnalyticsSink::Current().Append({kSdk, "lifecycle", "ActivateApp", {}, {}, {}});
}

void SocialService::LogAppEvent(std::string_view name, std::optional<double> value,
                                const std::map<std::string, std::string>& parameters) {
    if (!initialized_) {
        Debug::LogWarning("social: an app event before initialisation is ignored");
        return;
    }
    AnalyticsSink::Current().Append({kSdk, "app_event", std::string(name), {}, value, parameters});
}

}  // namespace engine
