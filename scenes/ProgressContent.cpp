/*
 * Creates the progress controller and then the currency controller, each on its own object under
 * the main loop's "Progress" group; only the first is given the level catalog.
 */
#include "scenes/ProgressContent.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/progress/CurrencyController.h"
#include "game/progress/ProgressController.h"
#include "scenes/MainLoopGroup.h"

namespace scenes {

void BuildProgressContent(engine::Transform* mainLoop,
                          std::shared_ptr<const CleanProject::LevelCatalog> catalog) {
    engine::Transform* progress = MainLoopGroup(mainLoop, "Progress");
    auto* levels = engine::GameObject::Create("ProgressController", progress)
                       ->AddComponent<CleanProject::ProgressController>();
    // The catalog was taken by value, so this moves the function's own share of it into the
    // controller.
    levels->_catalog = std::move(catalog);
    engine::GameObject::Create("CurrencyController", progress)
        ->AddComponent<CleanProject::CurrencyController>();
}

}  // namespace scenes
