#pragma once

#include <string>

#include "game/core/ComponentBase.h"

namespace CleanProject {

// Build identity, set in the scene. Nothing reads it at run time.
class AppBuildSettings : public NorboLib::ComponentBase {
  public:
    std::string _name;
    std::string _icon;  // the icon texture's resource name
    float _version = 0;
    int _build = 0;

    const std::string& name() const { return _name; }
    const std::string& icon() const { return _icon; }
    float version() const { return _version; }
    int build() const { return _build; }
};

}  // namespace CleanProject
