#include "engine/services/SavedData.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefsStore.h"
#include "engine/services/AnalyticsSink.h"

namespace engine {

bool OpenSavedData(Engine& engine, const std::filesystem::path& dataDir) {
    auto& store = engine.Subsystem<PlayerPrefsStore>();
    // An unusable directory is reported once, by the store; analytics then stay in memory.
    if (store.Open(dataDir) && !store.isReadOnly()) AnalyticsSink::Current().Open(dataDir);
    return !store.heldElsewhere();
}

std::size_t UnsavedValues(Engine& engine) {
    const auto* store = engine.FindSubsystem<PlayerPrefsStore>();
    return store ? store->unsavedCount() : 0;
}

}  // namespace engine
