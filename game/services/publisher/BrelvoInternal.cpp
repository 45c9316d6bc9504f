#include "game/services/publisher/BrelvoInternal.h"

#include "engine/core/Engine.h"
#include "engine/core/FrameSubsystem.h"

namespace Brelvo::Internal {
namespace {

// Held by the engine, so a new run starts with an empty registry and the dispatcher (with its
// back-end) ends with the run that made it.
struct Registry final : engine::FrameSubsystem {
    std::shared_ptr<AdvertisementDispatcher> advertisement;
    BrelvoCustomConstants* constants = nullptr;
    std::shared_ptr<const GameConfiguration> configuration;
};

Registry& Current() {
    return engine::Engine::Current().Subsystem<Registry>();
}

}  // namespace

AdvertisementDispatcher* BrelvoInternal::Advertisement() {
    return Current().advertisement.get();
}

void BrelvoInternal::SetAdvertisement(std::shared_ptr<AdvertisementDispatcher> dispatcher) {
    Current().advertisement = std::move(dispatcher);
}

BrelvoCustomConstants* BrelvoInternal::ConfigurationConstants() {
    return Current().constants;
}

void BrelvoInternal::SetConfigurationConstants(BrelvoCustomConstants* constants) {
    Current().constants = constants;
}

std::shared_ptr<const GameConfiguration> BrelvoInternal::ConfigurationObject() {
    return Current().configuration;
}

void BrelvoInternal::SetConfigurationObject(GameConfiguration configuration) {
    Current().configuration = std::make_shared<const GameConfiguration>(std::move(configuration));
}

}  // namespace Brelvo::Internal
