/*
 * Builds one level from a catalogue template under the container, passes it the frame tick and
 * announces it once it is set up. Events drive the work: OnInit raises LoadLevel, whose handler
 * here clears the container before it builds. A restart or the end of a session only clears here,
 * so the next level waits for another LoadLevel event.
 */
#include "game/combat/LevelLoader.h"

#include "engine/core/Engine.h"
#include "game/core/GameEvents.h"
#include "game/saves/PrefsData.h"
#include "game/util/Courutines.h"
#include "game/util/ListExtensions.h"

namespace CleanProject {

void LevelLoader::OnInit() {
    GameEvents::LoadLevel();
}

void LevelLoader::OnSubscribeEvents() {
    GameEvents::LoadLevel += {this, &LevelLoader::LoadLevel};
    GameEvents::GameRestart += {this, &LevelLoader::RestartLevel};
    GameEvents::EndGameSession += {this, &LevelLoader::OnEndSession};
}

void LevelLoader::OnUnsubscribeEvents() {
    GameEvents::LoadLevel -= {this, &LevelLoader::LoadLevel};
    GameEvents::GameRestart -= {this, &LevelLoader::RestartLevel};
    GameEvents::EndGameSession -= {this, &LevelLoader::OnEndSession};
}

void LevelLoader::OnTick(float dt) {
    if (Level* level = _currentLevel.get()) level->OnTick(dt);
}

void LevelLoader::LoadLevel() {
    CleanCntainer();
    // The conditional yields a copy of the catalogue's list, or an empty one when no catalogue is
    // set. It lives until the call returns, so nothing deferred may keep a reference into it.
    CreateAndSetupLevel(_catalog ? _catalog->levels() : std::vector<engine::Template>{},
                        PrefsData::LevelSystem::GameProgress());
}

void LevelLoader::RestartLevel() {
    CleanCntainer();
}

void LevelLoader::OnEndSession() {
    CleanCntainer();
}

void LevelLoader::CleanCntainer() {
    engine::Transform* container = _container.get();
    if (!container) return;
    // Works on a copy, so destroying a child cannot disturb the list being walked.
    const std::vector<engine::Transform*> children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::Destroy((*it)->gameObject());
    }
}

void LevelLoader::CreateAndSetupLevel(const std::vector<engine::Template>& list, int) {
    if (list.empty()) {
        engine::Debug::LogError("the level catalogue is empty: no level can be built");
        return;
    }
    // A fresh game always opens on the first template; after that any template may come.
    const engine::Template& chosen = PrefsData::LevelSystem::GameProgressIncrOnly() == 1
                                         ? list.front()
                                         : NorboExtension::List::Extensions::GetRand(list);
    engine::GameObject* instance = engine::Instantiate(chosen, _container.get());
    _currentLevel = instance->GetComponent<Level>();
    if (!_currentLevel) {
        engine::Debug::LogErrorf("level template '{}' has no Level on its root", chosen.name);
        return;
    }
    _currentLevel->Init();
    // The lambda reads _currentLevel when the delay ends, so listeners get whatever level is
    // current at that moment.
    NorboExtension::Courutines::Extensions::Delay(
        this, 0.1f, [this] { GameEvents::LevelLoaded(_currentLevel.get()); });
}

}  // namespace CleanProject
