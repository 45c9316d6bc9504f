#pragma once

#include <string>

namespace Brelvo::Internal {

// The ad units an ads back-end asks its networks for, on one platform.
struct AdUnitIds {
    std::string interstitial;
    std::string rewardedVideo;
    std::string banner;
};

// The SDK's record of this game, as the publisher set it up: what an ads back-end needs to
// know of the game on each platform. Empty while no back-end is attached.
struct GameConfiguration {
    AdUnitIds ios;
    AdUnitIds android;
};

}  // namespace Brelvo::Internal
