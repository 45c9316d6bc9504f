#include "game/services/ads/AdvertisementBase.h"

#include "game/services/publisher/BrelvoInternal.h"

namespace Brelvo::Internal::Advertisement {

// The record is taken once, here: one registered later does not reach this object.
AdvertisementBase::AdvertisementBase() : _configuration(BrelvoInternal::ConfigurationObject()) {}

}  // namespace Brelvo::Internal::Advertisement
