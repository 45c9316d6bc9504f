/*
 * Keeps the three play flags in step with game flow by giving the events default handlers that
 * write them. Code that raises an event therefore need not touch the flags.
 */
#include "game/app/GameEvents.h"

namespace CleanProject {

bool GameEvents::gameStarted = false;
bool GameEvents::gamePaused = false;
bool GameEvents::gameOver = true;

namespace {
void Nothing() {}
void NothingForLevel(Level*) {}
void Paused() {
    GameEvents::gamePaused = true;
}
void Unpaused() {
    GameEvents::gamePaused = false;
}
// The pause flag is left alone, so play stays blocked while it is set, even after a start or
// resume.
void Live() {
    GameEvents::gameOver = false;
    GameEvents::gameStarted = true;
}
void Pending() {
    GameEvents::gameOver = false;
    GameEvents::gameStarted = false;
}
void Ended() {
    GameEvents::gameOver = true;
    GameEvents::gameStarted = false;
}
// The game-over flag is not touched: after a win it is still false, and play stops only because
// the started flag drops.
void Passed() {
    GameEvents::gameStarted = false;
}
}  // namespace

engine::Event<> GameEvents::GamePaused{&Paused};
engine::Event<> GameEvents::GameUnpaused{&Unpaused};
engine::Event<> GameEvents::PreloadGame{&Nothing};
engine::Event<> GameEvents::GameStart{&Live};
engine::Event<> GameEvents::GameRestart{&Pending};
engine::Event<> GameEvents::GameOver{&Ended};
engine::Event<> GameEvents::LoadLevel{&Pending};
engine::Event<> GameEvents::Resume{&Live};
engine::Event<> GameEvents::EndGameSession{&Ended};
engine::Event<Level*> GameEvents::LevelLoaded{&NothingForLevel};
engine::Event<> GameEvents::LevelPassed{&Passed};

void GameEvents::Reset() {
    for (engine::Event<>* e : {&GamePaused, &GameUnpaused, &PreloadGame, &GameStart, &GameRestart,
                               &GameOver, &LoadLevel, &Resume, &EndGameSession, &LevelPassed}) {
        e->Reset();
    }
    LevelLoaded.Reset();
    // The flags live outside the events, so resetting the handlers would not restore them.
    gameStarted = false;
    gamePaused = false;
    gameOver = true;
}

}  // namespace CleanProject
