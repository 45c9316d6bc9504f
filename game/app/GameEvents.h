#pragma once

#include "engine/core/Event.h"

namespace CleanProject {

class Level;

// Game flow, and the flags that say whether play is live. Only the events' own default handlers
// write the flags, and they run before every subscriber.
struct GameEvents {
    static engine::Event<> GamePaused;
    static engine::Event<> GameUnpaused;
    static engine::Event<> PreloadGame;
    static engine::Event<> GameStart;
    static engine::Event<> GameRestart;
    static engine::Event<> GameOver;
    static engine::Event<> LoadLevel;
    static engine::Event<> Resume;
    static engine::Event<> EndGameSession;
    static engine::Event<Level*> LevelLoaded;
    static engine::Event<> LevelPassed;

    static bool gameStarted;
    static bool gamePaused;
    static bool gameOver;

    static bool cantPlay() { return gameOver || !gameStarted || gamePaused; }
    static bool canPlay() { return !gameOver && gameStarted && !gamePaused; }

    // Back to the state of a fresh launch: default handlers only, flags at their initial values.
    static void Reset();
};

}  // namespace CleanProject
