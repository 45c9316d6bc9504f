/*
 * Keeps two counters in step with the match events: a catalogue position that wraps at the end,
 * and a level number that goes on rising across loops. Starts and failures only report the saved
 * numbers; a win also moves them, in an order that decides what the completion report contains.
 */
#include "game/progress/ProgressController.h"

#include "engine/core/Log.h"
#include "game/combat/LevelCatalog.h"
#include "game/core/GameEvents.h"
#include "game/saves/PrefsData.h"
#include "game/saves/SaturatingMath.h"
#include "game/services/CustomEventsSender.h"

namespace CleanProject {
namespace {

using Levels = PrefsData::LevelSystem;

}  // namespace

void ProgressController::OnInit() {
    // The default of -1 leaves the saved progress alone.
    if (_startFromLv > 0) {
        Levels::SetGameProgressIncrOnly(_startFromLv);
        Levels::SetGameProgress(_startFromLv);
    }
}

void ProgressController::OnSubscribeEvents() {
    GameEvents::GameOver += {this, &ProgressController::GameOver};
    GameEvents::LevelPassed += {this, &ProgressController::LevelPassed};
    GameEvents::GameStart += {this, &ProgressController::GameStart};
}

void ProgressController::OnUnsubscribeEvents() {
    GameEvents::GameOver -= {this, &ProgressController::GameOver};
    GameEvents::LevelPassed -= {this, &ProgressController::LevelPassed};
    GameEvents::GameStart -= {this, &ProgressController::GameStart};
}

void ProgressController::GameStart() {
    // Without a sender the report is dropped and play goes on.
    if (CustomEventsSender* sender = CustomEventsSender::Instance()) {
        sender->LevelStart(Levels::GameProgressIncrOnly(), Levels::Loop());
    }
}

void ProgressController::GameOver() {
    // A lost level is tried again with the same number.
    if (CustomEventsSender* sender = CustomEventsSender::Instance()) {
        sender->LevelFailed(Levels::GameProgressIncrOnly(), Levels::Loop());
    }
}

void ProgressController::LevelPassed() {
    // Stays 0 without a catalogue, so the test below holds for any position and each win returns
    // to 0 and adds a loop.
    int levels = 0;
    if (_catalog) {
        levels = static_cast<int>(_catalog->levels().size());
    } else {
        engine::Debug::LogError("ProgressController: no level catalogue; the progress wraps");
    }
    Levels::SetGameProgress(SaturatingAdd(Levels::GameProgress(), 1));
    // With 10 levels, a win at position 9 stores 10, which wraps to 0 and raises the loop count by
    // one.
    if (Levels::GameProgress() >= levels) {
        Levels::SetGameProgress(0);
        Levels::SetLoop(SaturatingAdd(Levels::Loop(), 1));
    }
    // The number of the level just won, with the loop count it leaves behind.
    if (CustomEventsSender* sender = CustomEventsSender::Instance()) {
        sender->LevelComplete(Levels::GameProgressIncrOnly(), Levels::Loop());
    }
    // Raised only after the report: winning level 7 reports 7, then stores 8.
    Levels::SetGameProgressIncrOnly(SaturatingAdd(Levels::GameProgressIncrOnly(), 1));
}

}  // namespace CleanProject
