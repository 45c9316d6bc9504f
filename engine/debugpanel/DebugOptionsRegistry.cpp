/*
 * Keeps bare pointers to option containers, matched by address and held in registration order, and
 * works out a container's category list afresh on each call.
 */
#include "engine/debugpanel/DebugOptionsRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

DebugOptionsRegistry& DebugOptionsRegistry::Of(Engine& engine) {
    return engine.Subsystem<DebugOptionsRegistry>();
}

void DebugOptionsRegistry::Register(IDebugOptionsContainer& container) {
    if (std::find(containers_.begin(), containers_.end(), &container) == containers_.end()) {
        containers_.push_back(&container);
    }
}

void DebugOptionsRegistry::Unregister(IDebugOptionsContainer& container) {
    // Does nothing for a container that is not listed. The list owns nothing, so a container has
    // to be unregistered before it is destroyed.
    std::erase(containers_, &container);
}

std::vector<std::string> DebugCategories(const IDebugOptionsContainer& container) {
    std::vector<std::string> categories;
    for (const DebugOption& option : container.debugOptions()) {
        // Searching the result itself keeps first-seen order: options in categories B, A, B give
        // B, A.
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end()) {
            categories.push_back(option.category);
        }
    }
    return categories;
}

}  // namespace engine
