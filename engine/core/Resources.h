#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/core/Template.h"
#include "engine/core/TypeName.h"

namespace engine {

// The assets a build brings along, by name: object templates and configuration objects. The
// content registers them before the first scene opens; code loads them by name at run time.
//
// An asset is made on its first load and the same object is handed out for the rest of the
// run, so a value changed on it at run time is what every later load sees; a new run makes
// them afresh. An asset is loaded as the type it was registered as.
class ResourceRegistry final : public FrameSubsystem {
  public:
    static constexpr SubsystemOrder kOrder = SubsystemOrder::Resources;

    template <class T>
    using Factory = std::function<std::unique_ptr<T>()>;

    // A later registration under a taken name replaces the earlier one (with a warning);
    // what was loaded of the earlier one stays valid for the run.
    template <class T>
    void Add(std::string name, Factory<T> make) {
        auto erased = [make = std::move(make)]() -> std::shared_ptr<void> {
            return make ? std::shared_ptr<T>(make()) : nullptr;
        };
        AddErased(std::move(name), typeid(T), TypeNameOf<T>(), std::move(erased));
    }
    void Add(std::string name, Template tmpl);

    // Null, with an error line, for a name that is not registered, an asset of another type
    // or an asset that could not be made.
    template <class T>
    T* Load(std::string_view name) {
        return static_cast<T*>(LoadErased(name, typeid(T), TypeNameOf<T>()));
    }

    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

  private:
    struct Entry {
        std::type_index type = typeid(void);
        std::string typeName;
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> loaded;
    };

    void AddErased(std::string name, std::type_index type, std::string typeName,
                   std::function<std::shared_ptr<void>()> make);
    void* LoadErased(std::string_view name, std::type_index type, const std::string& typeName);

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::shared_ptr<void>> replaced_;  // loaded before their name was taken again
};

// The registry of the running engine.
class Resources {
  public:
    template <class T>
    static T* Load(std::string_view name) {
        return Registry().Load<T>(name);
    }
    static ResourceRegistry& Registry();
};

}  // namespace engine
