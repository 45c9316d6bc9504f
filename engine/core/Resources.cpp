/*
 * Keeps named factories and makes each asset when it is first loaded. Add wraps a typed factory
 * into an untyped one for AddErased, and LoadErased checks the type before Load casts the pointer
 * back. Callers get raw pointers, so the registry has to keep what it has handed out alive.
 */
#include "engine/core/Resources.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void ResourceRegistry::Add(std::string name, Template tmpl) {
    // The lambda keeps its own copy of the template and copies that again when the asset is made.
    Add<Template>(std::move(name),
                  [tmpl = std::move(tmpl)] { return std::make_unique<Template>(tmpl); });
}

void ResourceRegistry::AddErased(std::string name, std::type_index type, std::string typeName,
                                 std::function<std::shared_ptr<void>()> make) {
    auto [it, added] = entries_.try_emplace(std::move(name));
    if (!added) {
        Debug::LogWarningf("Resources: '{}' is registered again; the later one is used", it->first);
        // Earlier loads may still hold raw pointers to this object, so it is parked instead of
        // freed.
        if (it->second.loaded) replaced_.push_back(std::move(it->second.loaded));
    }
    it->second = Entry{type, std::move(typeName), std::move(make), nullptr};
}

void* ResourceRegistry::LoadErased(std::string_view name, std::type_index type,
                                   const std::string& typeName) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Debug::LogErrorf("Resources: no resource named '{}'", name);
        return nullptr;
    }
    Entry& entry = it->second;
    // The type must match exactly, base classes included, because the cast back from void* adjusts
    // nothing.
    if (entry.type != type) {
        Debug::LogErrorf("Resources: '{}' is a {}, not a {}", name, entry.typeName, typeName);
        return nullptr;
    }
    if (!entry.loaded) {
        try {
            if (entry.make) entry.loaded = entry.make();
        } catch (const std::exception& e) {
            Debug::LogErrorf("Resources: '{}' could not be made: {}", name, e.what());
            return nullptr;
        }
        // Reached with an empty factory or one that returned null. Failure is not remembered, so
        // the next load tries again.
        if (!entry.loaded) {
            Debug::LogErrorf("Resources: '{}' could not be made", name);
            return nullptr;
        }
    }
    return entry.loaded.get();
}

ResourceRegistry& Resources::Registry() {
    return Engine::Current().Subsystem<ResourceRegistry>();
}

}  // namespace engine
