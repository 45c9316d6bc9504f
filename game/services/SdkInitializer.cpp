#include "game/services/SdkInitializer.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/services/ads/AdvertisementDispatcher.h"
#include "game/services/ads/AdvertisementManager.h"
#include "game/services/publisher/BrelvoInternal.h"

namespace Brelvo::TazzoSDK {

using Internal::BrelvoInternal;

void SdkInitializer::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // One dispatcher per run: a second SDK object would replace it under the facade's feet.
    if (BrelvoInternal::Advertisement()) {
        engine::Debug::LogWarningf("SdkInitializer on '{}': the SDK is already started", name());
        return;
    }
    // The dispatcher reads the game's record when it is made, the facade the constants.
    BrelvoInternal::SetConfigurationObject(configuration);
    BrelvoInternal::SetConfigurationConstants(
        engine::Resources::Load<Internal::BrelvoCustomConstants>(
            BrelvoInternal::kConstantsResource));
    BrelvoInternal::SetAdvertisement(std::make_shared<Internal::AdvertisementDispatcher>());
    _advertisement = gameObject()->AddComponent<Advertisement::AdvertisementManager>();
    _advertisement->Initialize();
}

}  // namespace Brelvo::TazzoSDK
