/*
 * Feeds game events to the sound controller and reads the results off its pool of sources and the
 * effects group's volume. Build() has to come first, since the helpers reach the pool through sfx;
 * a saved setting must be written even before that to count at start-up. The tests then let time
 * run, to free the sources or to bring on a delayed sound.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/core/GameEvents.h"
#include "game/core/GameplayEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/saves/PrefsData.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using CleanProject::AudioClipList;
using CleanProject::GameEvents;
using CleanProject::GameplayEvents;
using CleanProject::PrefsData;
using CleanProject::SettingsEvents;

constexpr const char* kSfx = "SFXGroupVolume";

class SfxControllerTest : public testing_support::AudioTest {
  protected:
    engine::AudioSource& pooled(std::size_t i) { return *sfx->_mainSources.at(i); }
    // Looks through the whole list, so whichever of its clips was chosen will do. A source keeps
    // its clip after it stops, so a match alone does not mean that it is sounding.
    bool Holds(const AudioClipList& list, std::size_t i) {
        return std::find(list.begin(), list.end(), pooled(i).clip()) != list.end();
    }
    std::vector<bool> Playing() {
        std::vector<bool> playing;
        for (const auto& s : sfx->_mainSources)
            playing.push_back(s->isPlaying());
        return playing;
    }
    void Live() {
        GameEvents::GameStart();
        ASSERT_FALSE(GameEvents::cantPlay());
    }
};

TEST_F(SfxControllerTest, AHitTakesTheFirstIdleSourceOrCutsOffTheFirstAtPitchOne) {
    Build();
    // Cut from five sources to three, so that three hits fill the pool and a fourth finds none
    // idle. The odd pitch set below lets the later check show that taking a source puts it back to
    // 1.
    sfx->_mainSources.resize(3);
    for (int i = 0; i < 3; ++i)
        pooled(static_cast<std::size_t>(i)).SetPitch(1.5f);
    GameplayEvents::OnStrafe(1, {});
    GameplayEvents::PlayerEliminated(nullptr);
    EXPECT_THAT(Playing(), testing::ElementsAre(true, true, false));
    GameplayEvents::OnPunch(nullptr, {});
    EXPECT_THAT(Playing(), testing::ElementsAre(true, true, true));
    EXPECT_TRUE(Holds(sfx->_strafeSound, 0));
    EXPECT_TRUE(Holds(sfx->_eliminationSound, 1));
    EXPECT_TRUE(Holds(sfx->_punchSound, 2));

    GameplayEvents::OnPunch(nullptr, {});  // every source busy: the first one's dash is cut off
    EXPECT_TRUE(Holds(sfx->_punchSound, 0));
    EXPECT_NEAR(pooled(0).time(), 0, 1e-9);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pooled(i).pitch(), 1.0f) << i;

    // A punch is over in a fraction of a second and its source is idle again.
    Seconds(1.1);
    EXPECT_THAT(Playing(), testing::ElementsAre(false, false, false));
}

TEST_F(SfxControllerTest, SpawnsSoundOnlyWhilePlayIsLive) {
    Build();
    GameplayEvents::PlayerSpawned(nullptr);  // not started yet
    Live();
    GameplayEvents::PlayerSpawned(nullptr);
    GameplayEvents::PlayerSpawned(nullptr);
    // Two, not three: the spawn before the start took no source.
    EXPECT_THAT(Playing(), testing::ElementsAre(true, true, false, false, false));
    EXPECT_TRUE(Holds(sfx->_spawnSound, 0));
    EXPECT_TRUE(Holds(sfx->_spawnSound, 1));
    // Lets both spawn sounds run out, so that a source still playing at the end could come only
    // from the spawn under pause or the one after the game's end.
    Seconds(1);
    GameEvents::GamePaused();
    GameplayEvents::PlayerSpawned(nullptr);
    GameEvents::GameUnpaused();
    GameEvents::GameOver();
    GameplayEvents::PlayerSpawned(nullptr);
    EXPECT_THAT(Playing(), testing::Each(false));
}

TEST_F(SfxControllerTest, VolumeAndSwitchWriteTheSameParameterAndTheLastOneWins) {
    Build();
    SettingsEvents::SoundVolumeChanged(0.5f);
    // The volume maps linearly onto decibels, as -80 + 80 * v: 0.5 gives -40 and 0.25 gives -60.
    // The 7 below is held to 1 and gives 0.
    EXPECT_FLOAT_EQ(Db(kSfx), -40);
    EXPECT_EQ(PrefsData::Settings::soundVolume(), 0.5f);
    SettingsEvents::SoundVolumeChanged(7);
    EXPECT_FLOAT_EQ(Db(kSfx), 0);
    SettingsEvents::SoundStateChanged(false);
    EXPECT_FLOAT_EQ(Db(kSfx), -80);
    EXPECT_FALSE(PrefsData::Settings::soundEnabled());
    // A volume change while the switch is off lifts the group from -80, and switching on then
    // writes 0 instead of going back to -60.
    SettingsEvents::SoundVolumeChanged(0.25f);
    EXPECT_FLOAT_EQ(Db(kSfx), -60);
    SettingsEvents::SoundStateChanged(true);
    EXPECT_FLOAT_EQ(Db(kSfx), 0);

    sfx->OnUnsubscribeEvents();
    SettingsEvents::SoundStateChanged(false);
    GameplayEvents::OnPunch(nullptr, {});
    EXPECT_FLOAT_EQ(Db(kSfx), 0);
    EXPECT_THAT(Playing(), testing::Each(false));
}

TEST_F(SfxControllerTest, ASavedOffIsSilentFromStartUp) {
    PrefsData::Settings::SetSoundEnabled(false);
    Build();
    EXPECT_FLOAT_EQ(Db(kSfx), -80);
    GameplayEvents::OnPunch(nullptr, {});
    // The pool still plays, to no one: the effects group is silent.
    EXPECT_TRUE(pooled(0).isPlaying());
    EXPECT_EQ(pooled(0).heardGain(), 0.0f);
    EXPECT_FALSE(PrefsData::Settings::soundEnabled());
}

TEST_F(SfxControllerTest, TheExplosionFollowsTheChargeByTwoSecondsOfGameTime) {
    Build();
    GameplayEvents::PlayerSpecial(true);
    EXPECT_EQ(pooled(0).clip(), sfx->_onSpecialCharge);
    EXPECT_TRUE(pooled(0).isPlaying());
    // Slow motion: two seconds of game time take four of the real clock.
    engine::Time::SetTimeScale(0.5);
    // 240 frames at 60 a second are four real seconds, or two of game time at half speed. One
    // frame short of that, the explosion has not come yet.
    Frames(239);
    EXPECT_EQ(pooled(0).clip(), sfx->_onSpecialCharge);
    EXPECT_FALSE(pooled(0).isPlaying());  // a sound keeps the real clock's pace
    Frames(1);
    EXPECT_EQ(pooled(0).clip(), sfx->_onSpecialExplosion);
    EXPECT_TRUE(pooled(0).isPlaying());

    // Deactivated within the delay, the controller loses the explosion.
    engine::Time::SetTimeScale(1);
    // Lets the first explosion end, since the loop below looks for one playing on any source.
    Seconds(3);
    GameplayEvents::PlayerSpecial(false);
    sfx->gameObject()->SetActive(false);
    sfx->gameObject()->SetActive(true);
    Seconds(2.5);
    for (const auto& s : sfx->_mainSources)
        EXPECT_FALSE(s->isPlaying() && s->clip() == sfx->_onSpecialExplosion);
}

}  // namespace
