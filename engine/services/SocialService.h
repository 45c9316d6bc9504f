#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSubsystem.h"

namespace engine {

// The social-network back-end. Initialisation is asynchronous, as on a phone: a request
// finishes kInitFrames frames later, on the main thread, and then calls the completions it was
// given. Everything it does is reported to the analytics sink under the sdk "social".
class SocialService final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Social;

    static constexpr const char* kSdk = "social";
    static constexpr int kInitFrames = 3;

    using Completion = Delegate<>;

    static SocialService& Current();

    bool IsInitialized() const { return initialized_; }
    // Starts initialising, or joins the request in flight. A completion equal to one already
    // waiting is called once, so a caller that asks every frame is answered once.
    void Init(Completion onInitComplete);
    bool initPending() const { return pending_; }

    // Records an app open. Before initialisation it is refused with a warning.
    void ActivateApp();
    void LogAppEvent(std::string_view name, std::optional<double> value = {},
                     const std::map<std::string, std::string>& parameters = {});

    void AfterUpdate(double deltaTime) override;

  private:
    bool initialized_ = false;
    bool pending_ = false;
    std::int64_t dueFrame_ = 0;
    std::vector<Completion> completions_;
};

}  // namespace engine
