#pragma once

namespace engine {
class Engine;
}

namespace scenes {

// What the build packages for loading by name: the publisher SDK's constants
// ("BrelvoConstants") and the strip behind a banner ("BannerBackground").
void RegisterPackagedResources(engine::Engine& engine);

// The publisher SDK's persistent object, which starts the SDK as it is created.
void BuildPublisherSdk();

}  // namespace scenes
