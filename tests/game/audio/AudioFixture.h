#pragma once

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/audio/GameMusicController.h"
#include "game/audio/SfxControllerBase.h"
#include "game/core/EventHubs.h"
#include "scenes/AudioContent.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

// The game's audio content as the "Game" scene builds it, with its controllers brought up as
// the main loop would (all subscribed, then all initialised), on the headless clock.
class AudioTest : public EngineTest {
  protected:
    AudioTest() { CleanProject::ResetEventHubs(); }
    ~AudioTest() override { CleanProject::ResetEventHubs(); }

    void Build() {
        loop = engine::GameObject::Create("ApplicationController");
        scenes::BuildAudioContent(loop->transform());
        music = engine::FindObjectOfType<CleanProject::GameMusicController>();
        sfx = engine::FindObjectOfType<CleanProject::SfxControllerBase>();
        music->OnSubscribeEvents();
        sfx->OnSubscribeEvents();
        music->OnInit();
        sfx->OnInit();
    }
    // Frames for that much game time at the current time scale.
    void Seconds(double s) {
        const double until = engine().time().time + s - 1e-9;
        while (engine().time().time < until)
            Frames(1);
    }
    float Db(const char* parameter) const {
        float db = 1;
        music->_mixer->audioMixer().GetFloat(parameter, db);
        return db;
    }
    engine::AudioSource& mainSource() const { return *music->_mainSourceLoop; }
    engine::AudioSource& singleSource() const { return *music->_sourceSingle; }

    engine::GameObject* loop = nullptr;
    CleanProject::GameMusicController* music = nullptr;
    CleanProject::SfxControllerBase* sfx = nullptr;
};

}  // namespace testing_support
