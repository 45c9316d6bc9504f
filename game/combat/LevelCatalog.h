#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "game/core/Config.h"

namespace CleanProject {

// The level templates, in order; the first is the one a fresh game starts on.
class LevelCatalog : public NorboExtension::Config::Base::Config {
  public:
    std::vector<engine::Template> _levels;

    const std::vector<engine::Template>& levels() const { return _levels; }
};

}  // namespace CleanProject
