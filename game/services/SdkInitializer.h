#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/publisher/GameConfiguration.h"

namespace Brelvo::TazzoSDK {

namespace Advertisement {
class AdvertisementManager;
}

// The publisher SDK's persistent object. When it is created it sets up the SDK registry (the
// game's record, the packaged constants, the one advertisement dispatcher), puts the
// advertisement facade beside itself and initialises it. No ads back-end comes with it.
class SdkInitializer final : public engine::Behaviour {
  public:
    // Set by the scene.
    Internal::GameConfiguration configuration;

    // Null on a copy that found the SDK already started.
    Advertisement::AdvertisementManager* advertisement() const { return _advertisement.get(); }

  protected:
    void Awake() override;

  private:
    engine::Ref<Advertisement::AdvertisementManager> _advertisement;
};

}  // namespace Brelvo::TazzoSDK
