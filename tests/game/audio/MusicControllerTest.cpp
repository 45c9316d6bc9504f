/*
 * Checks how the music controller turns game and settings events into mixer levels and source
 * volumes. The main source loops the level or menu track, while the single source plays the win
 * and lose jingles over it. Transitions fade the main source on game time; the pause muffling runs
 * on unscaled time and works on the group's low-pass and gain, leaving the volume parameter alone.
 * Several tests first let the opening fade finish, then raise an event and sample at moments just
 * before and after each expected change.
 */
#include <algorithm>
#include <string>

#include <gmock/gmock.h>

#include "game/core/GameEvents.h"
#include "game/core/SettingsEvents.h"
#include "game/saves/PrefsData.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using CleanProject::AudioClipList;
using CleanProject::GameEvents;
using CleanProject::PrefsData;
using CleanProject::SettingsEvents;

constexpr const char* kMusic = "MusicGroupVolume";

// Asks only whether the clip is one of the list's, so the tests do not depend on which entry was
// picked.
bool Holds(const AudioClipList& list, const engine::AudioSource& source) {
    return std::find(list.begin(), list.end(), source.clip()) != list.end();
}

class MusicControllerTest : public testing_support::AudioTest {};

TEST_F(MusicControllerTest, VolumeAndSwitchWriteTheSameParameterAndTheLastOneWins) {
    // Both values differ from the default and are stored before Build, so a controller that
    // applied them at start would not read 0 dB below.
    PrefsData::Settings::SetMusicEnabled(false);
    PrefsData::Settings::SetMusicVolume(0.3f);
    Build();
    EXPECT_EQ(Db(kMusic), 0);  // saved settings are not applied at start

    struct Case {
        float volume;
        float db;
    };
    // Decibels are linear in the volume: clamp to 0..1, then 80 times the volume minus 80. So 0.25
    // gives -60, 1.5 is cut to 1 and gives 0, and -1 is cut to 0 and gives -80.
    for (const Case c : {Case{0.5f, -40}, Case{1.5f, 0}, Case{-1, -80}, Case{0.25f, -60}}) {
        SettingsEvents::MusicVolumeChanged(c.volume);
        EXPECT_FLOAT_EQ(Db(kMusic), c.db) << c.volume;
        // The stored value reads back within the slider's range.
        EXPECT_EQ(PrefsData::Settings::musicVolume(), std::clamp(c.volume, 0.0f, 1.0f));
    }
    SettingsEvents::MusicStateChanged(true);
    EXPECT_EQ(Db(kMusic), 0);  // not the -60 of the stored volume
    EXPECT_TRUE(PrefsData::Settings::musicEnabled());
    SettingsEvents::MusicStateChanged(false);
    EXPECT_EQ(Db(kMusic), -80);
    EXPECT_FALSE(PrefsData::Settings::musicEnabled());

    // Unsubscribed, the controller hears nothing more.
    music->OnUnsubscribeEvents();
    // The level was left at -80 by the switch-off above, so a handler still attached would show as
    // a jump to 0.
    SettingsEvents::MusicStateChanged(true);
    EXPECT_EQ(Db(kMusic), -80);
}

TEST_F(MusicControllerTest, ALevelTrackFadesInAfterStartUpOnTheFadeCurve) {
    Build();
    EXPECT_EQ(mainSource().clip(), nullptr);
    Seconds(0.25);
    // A quarter second is the middle of the half-second fade-down, hence the curve read at 0.5.
    const float down = mainSource().volume();
    EXPECT_NEAR(down, music->_fadeCurve.Evaluate(0.5f), 0.05);
    Seconds(0.3);
    // The clip started at silence, half a second in.
    ASSERT_TRUE(Holds(music->_levelMusicList, mainSource()));
    EXPECT_TRUE(mainSource().isPlaying());
    EXPECT_LT(mainSource().volume(), 0.05f);
    Seconds(0.25);
    EXPECT_NEAR(mainSource().volume(), 0.5f, 0.1f);
    // 1.1 s after the build in all, by which time both fades are over and the volume is full.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(mainSource().volume(), 1.0f);
    EXPECT_TRUE(mainSource().loop());
    EXPECT_FALSE(singleSource().isPlaying());
}

TEST_F(MusicControllerTest, AWonLevelDucksTheTrackForThreeSecondsUnderAWinJingle) {
    Build();
    Seconds(1.5);
    const auto track = mainSource().clip();
    GameEvents::LevelPassed();
    // The duck is 0.5 s down, 2 s silent and 0.5 s up. This sample falls just before the bottom;
    // the later ones are at 0.55 s (jingle started), 2.45 s (still silent), 2.75 s (rising) and
    // 3.05 s (full again).
    Seconds(0.45);
    EXPECT_GT(mainSource().volume(), 0.0f);
    EXPECT_LT(mainSource().volume(), 0.1f);
    EXPECT_FALSE(singleSource().isPlaying());
    Seconds(0.1);
    ASSERT_TRUE(Holds(music->_winMusicList, singleSource()));
    EXPECT_TRUE(singleSource().isPlaying());
    EXPECT_EQ(mainSource().clip(), track);  // the track keeps playing underneath, silent
    EXPECT_TRUE(mainSource().isPlaying());
    Seconds(1.9);
    EXPECT_EQ(mainSource().volume(), 0.0f);
    Seconds(0.3);
    EXPECT_GT(mainSource().volume(), 0.2f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(mainSource().volume(), 1.0f);

    GameEvents::GameOver();
    Seconds(0.55);
    EXPECT_TRUE(Holds(music->_loseMusicList, singleSource()));
}

TEST_F(MusicControllerTest, AnOlderTransitionsEndStopsTheNewerOneWhereverItIs) {
    Build();
    Seconds(1.5);
    const auto track = mainSource().clip();
    GameEvents::LevelPassed();
    // Leaves about half a second of the three-second win transition, so it is still running when
    // the menu transition starts.
    Seconds(2.5);
    GameEvents::EndGameSession();
    // Taken after the event, so the handle names the menu transition and not the win one.
    const engine::RoutineHandle menu = music->fadeCourutine();
    Seconds(0.45);
    EXPECT_TRUE(menu.IsRunning());
    Seconds(0.15);
    // The win transition ended at about 3 s and stopped the menu transition with it, long
    // before the menu track would have faded in.
    EXPECT_FALSE(menu.IsRunning());
    const float held = mainSource().volume();
    // The cut falls about half a second into the menu transition, close to where a clip is
    // swapped, so the last check accepts either track. What must hold is that clip and volume no
    // longer change.
    const auto clip = mainSource().clip();
    Seconds(2);
    EXPECT_EQ(mainSource().volume(), held);
    EXPECT_EQ(mainSource().clip(), clip);
    EXPECT_TRUE(clip == track || Holds(music->_menuMusicList, mainSource()));
}

TEST_F(MusicControllerTest, AnEmptyListStartsNoTransition) {
    Build();
    Seconds(1.5);
    music->_winMusicList.clear();
    // The handle of the opening transition; finding it unchanged after the event shows that no new
    // one was started.
    const engine::RoutineHandle last = music->fadeCourutine();
    GameEvents::LevelPassed();
    EXPECT_TRUE(music->fadeCourutine() == last);
    Seconds(1);
    // One second into a duck the track would be silent, so full volume shows that it was left
    // alone.
    EXPECT_FLOAT_EQ(mainSource().volume(), 1.0f);
    EXPECT_EQ(singleSource().clip(), nullptr);
}

TEST_F(MusicControllerTest, PauseMufflesOnTheUnscaledClockWhileFadesStandStill) {
    Build();
    Seconds(0.25);
    engine::Time::SetTimeScale(0);
    const float frozen = mainSource().volume();
    GameEvents::GamePaused();
    const engine::AudioMixerGroup& group = *music->_mixer;
    Frames(39);  // 0.65 s of the 1.3
    // Half of the 1.3 s, so the gain is halfway between 1 and 0.08, about 0.54.
    EXPECT_NEAR(group.lowpassGainHF(), (1 + 0.08) / 2, 0.02);
    // 79 frames in all are about 1.32 s, just past the end of the muffling.
    Frames(40);
    EXPECT_FLOAT_EQ(group.lowpassGainHF(), 0.08f);
    EXPECT_LT(group.gain(), 0.5f);
    EXPECT_EQ(mainSource().volume(), frozen);  // the fade waits on game time
    EXPECT_EQ(mainSource().clip(), nullptr);

    GameEvents::GameUnpaused();
    // Clearing takes one second, less than muffling: 59 frames fall just short of it and 61 are
    // past it. The time scale is still 0, so this too runs on unscaled time.
    Frames(59);
    EXPECT_LT(group.lowpassGainHF(), 1.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(group.lowpassGainHF(), 1.0f);
    EXPECT_FLOAT_EQ(group.gain(), 1.0f);
    EXPECT_EQ(Db(kMusic), 0);  // the fader is the settings' alone

    // Slow motion stretches a fade: at half speed the fade-down takes a second.
    engine::Time::SetTimeScale(0.5);
    Frames(28);  // 0.23 s of the quarter second left
    EXPECT_EQ(mainSource().clip(), nullptr);
    // 34 frames at half speed are about 0.28 s of game time, past the quarter second that was
    // left, so the clip is now set.
    Frames(6);
    EXPECT_NE(mainSource().clip(), nullptr);
}

}  // namespace
