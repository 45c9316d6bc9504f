/*
 * Forwards each parameterless call to the matching game flow event, so scene bindings can raise
 * static events they reach through a component.
 */
#include "game/app/GameEventsHelper.h"

#include "game/core/GameEvents.h"

namespace CleanProject {

void GameEventsHelper::StartGame() {
    GameEvents::GameStart();
}
void GameEventsHelper::RestartGame() {
    GameEvents::GameRestart();
}
void GameEventsHelper::PauseGame() {
    GameEvents::GamePaused();
}
void GameEventsHelper::UnpauseGame() {
    GameEvents::GameUnpaused();
}
void GameEventsHelper::LoadGame() {
    GameEvents::LoadLevel();
}

}  // namespace CleanProject
