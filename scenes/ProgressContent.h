#pragma once

#include <memory>

namespace engine {
class Transform;
}

namespace CleanProject {
class LevelCatalog;
}

namespace scenes {

// The progress and currency controllers under the grouping object "Progress" of the main
// loop's object, before its list is built.
void BuildProgressContent(engine::Transform* mainLoop,
                          std::shared_ptr<const CleanProject::LevelCatalog> catalog);

}  // namespace scenes
