#pragma once

#include <memory>

#include "game/services/publisher/BrelvoCustomConstants.h"
#include "game/services/publisher/GameConfiguration.h"

namespace Brelvo::Internal {

namespace Advertisement {
class AdvertisementManager;
}
using AdvertisementDispatcher = Advertisement::AdvertisementManager;

// The publisher SDK's registry: what the SDK's start-up made, for its layers to reach. Each run
// of the engine has its own; everything is empty until the start-up registers it.
class BrelvoInternal {
  public:
    // The packaged constants asset.
    static constexpr const char* kConstantsResource = "BrelvoConstants";

    static AdvertisementDispatcher* Advertisement();
    // Shared, so the registry below the ads layer never needs to see the dispatcher's type.
    static void SetAdvertisement(std::shared_ptr<AdvertisementDispatcher> dispatcher);

    // The asset itself (owned by the resources), so a change made to it is seen at once.
    static BrelvoCustomConstants* ConfigurationConstants();
    static void SetConfigurationConstants(BrelvoCustomConstants* constants);

    static std::shared_ptr<const GameConfiguration> ConfigurationObject();
    static void SetConfigurationObject(GameConfiguration configuration);
};

}  // namespace Brelvo::Internal
