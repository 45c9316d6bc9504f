#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FrameSubsystem.h"
#include "engine/debugpanel/DebugOption.h"

namespace engine {

class Engine;

struct PropertyChangedEventArgs {
    std::string propertyName;
};

// A container of debug options. Besides its own callbacks it tells this interface-level event
// of every change, so a viewer can follow any container without knowing its type.
class IDebugOptionsContainer {
  public:
    virtual ~IDebugOptionsContainer() = default;
    // In the order the panel shows them; categories appear in the order they first occur.
    virtual const std::vector<DebugOption>& debugOptions() const = 0;

    Event<const void*, const PropertyChangedEventArgs&> propertyChangedEvent;
};

// The containers the debug panel lists, for one run of the engine.
class DebugOptionsRegistry final : public FrameSubsystem {
  public:
    static DebugOptionsRegistry& Of(Engine& engine);

    // Registering a container twice keeps one entry.
    void Register(IDebugOptionsContainer& container);
    void Unregister(IDebugOptionsContainer& container);
    const std::vector<IDebugOptionsContainer*>& containers() const { return containers_; }

  private:
    std::vector<IDebugOptionsContainer*> containers_;
};

// The categories of a container in order of first appearance.
std::vector<std::string> DebugCategories(const IDebugOptionsContainer& container);

}  // namespace engine
