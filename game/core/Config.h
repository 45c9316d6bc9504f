#pragma once

namespace NorboExtension::Config::Base {

// Marks configuration assets.
struct IConfig {
    virtual ~IConfig() = default;
};

// Base of configuration assets.
class Config : public IConfig {};

}  // namespace NorboExtension::Config::Base
