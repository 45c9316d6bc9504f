#pragma once

#include "game/core/EventHubTable.h"

// Game flow. Each row names the event, the move of the flags its default handler makes (before
// any subscriber runs, so subscribers already see the new state), and its payload types.
#define HOPBRAWL_GAME_EVENTS(X)  \
    X(GamePaused, Pause)         \
    X(GameUnpaused, Unpause)     \
    X(PreloadGame, Stay)         \
    X(GameStart, Live)           \
    X(GameRestart, Pending)      \
    X(GameOver, Ended)           \
    X(LoadLevel, Pending)        \
    X(Resume, Live)              \
    X(EndGameSession, Ended)     \
    X(LevelLoaded, Stay, Level*) \
    X(LevelPassed, Passed)

#define HOPBRAWL_GAME_EVENT(name, move, ...) \
    static inline engine::Event<__VA_ARGS__> name{[](auto...) { move(); }};

namespace CleanProject {

class Level;

// The flow events, and the flags that say whether play is live. Only the events' own default
// handlers write the flags.
struct GameEvents {
    static inline bool gameStarted = false;
    static inline bool gamePaused = false;
    static inline bool gameOver = true;

    static bool cantPlay() { return gameOver || !gameStarted || gamePaused; }
    static bool canPlay() { return !gameOver && gameStarted && !gamePaused; }

  private:
    static void Pause() { gamePaused = true; }
    static void Unpause() { gamePaused = false; }
    static void Stay() {}
    static void Live() {
        gameOver = false;
        gameStarted = true;
    }
    static void Pending() {
        gameOver = false;
        gameStarted = false;
    }
    static void Ended() {
        gameOver = true;
        gameStarted = false;
    }
    static void Passed() { gameStarted = false; }

  public:
    HOPBRAWL_GAME_EVENTS(HOPBRAWL_GAME_EVENT)
    HOPBRAWL_HUB_WALK(GameEvents, HOPBRAWL_GAME_EVENTS)

    // Back to the state of a fresh launch: default handlers only, flags at their initial values.
    static void Reset() {
        ResetEvents();
        gameStarted = false;
        gamePaused = false;
        gameOver = true;
    }
};

}  // namespace CleanProject

#undef HOPBRAWL_GAME_EVENT
