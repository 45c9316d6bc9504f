/*
 * Judges the game's music and effects by measuring them, not by comparing them with stored
 * recordings. The clips come from the shared lists of scenes::GameMusic and scenes::GameEffects.
 * Part cuts a stretch out of a clip, and small helpers pass it to the measures in AudioAnalysis.
 * Places in a clip are given as fractions of its length, so most checks hold whatever the exact
 * duration. Many checks compare two stretches of one clip, which makes them independent of its
 * overall loudness.
 */
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "scenes/AudioClips.h"
#include "tests/support/AudioAnalysis.h"

namespace {

using engine::AudioClip;
using testing_support::BandShare;
using testing_support::BeatPeriod;
using testing_support::Dbfs;
using testing_support::Rms;
using testing_support::SpectralCentroid;
using testing_support::SpectralFlatness;

using Clip = std::shared_ptr<AudioClip>;
using Samples = std::span<const float>;

// The stretch of a clip between two fractions of its length.
Samples Part(const Clip& clip, double from, double to) {
    // The result is a view, not a copy, so the clip must outlive it. Fractions must satisfy 0 <=
    // from <= to <= 1. Of 1000 samples, 0.25 to 0.5 gives samples 250 to 499, so neighbouring
    // stretches meet without overlapping.
    const Samples all(clip->data());
    const auto a = static_cast<std::size_t>(from * static_cast<double>(all.size()));
    const auto b = static_cast<std::size_t>(to * static_cast<double>(all.size()));
    return all.subspan(a, b - a);
}
double Level(const Clip& clip, double from, double to) {
    return Dbfs(Rms(Part(clip, from, to)));
}
// The search range matters: a note outside lo to hi is not found, so callers set it to the notes
// they expect.
double Pitch(const Clip& clip, double from, double to, double lo = 150, double hi = 3000) {
    return testing_support::Fundamental(Part(clip, from, to), clip->frequency(), lo, hi);
}
double Centroid(const Clip& clip, double from, double to) {
    return SpectralCentroid(Part(clip, from, to), clip->frequency());
}
// Counted from 440 Hz: 880 Hz gives 12 and 220 Hz gives -12. The frequency must be above zero.
double Semitones(double hz) {
    return 12 * std::log2(hz / 440);
}

// The level tracks followed by the menu track. The win and lose jingles are left out, since they
// end and are held to other lengths.
std::vector<Clip> Tracks() {
    const scenes::MusicClips& m = scenes::GameMusic();
    std::vector<Clip> tracks = m.level;
    tracks.insert(tracks.end(), m.menu.begin(), m.menu.end());
    return tracks;
}

TEST(ClipContentTest, EveryListTheGameNeedsIsThereWithNamesAndLengthsBeforeAnySample) {
    const scenes::MusicClips& m = scenes::GameMusic();
    const scenes::EffectClips& e = scenes::GameEffects();
    EXPECT_GE(m.level.size(), 2u);
    EXPECT_EQ(m.menu.size(), 1u);
    std::set<std::string> names;
    std::vector<Clip> all = Tracks();
    for (const auto* list : {&m.win, &m.lose, &e.punch, &e.strafe, &e.spawn, &e.elimination}) {
        EXPECT_FALSE(list->empty());
        all.insert(all.end(), list->begin(), list->end());
    }
    all.push_back(e.specialCharge);
    all.push_back(e.specialExplosion);
    for (const Clip& clip : all) {
        ASSERT_NE(clip, nullptr);
        names.insert(clip->name());
        EXPECT_GT(clip->length(), 0.1) << clip->name();
    }
    // The set drops duplicates, so equal sizes mean that no two clips share a name.
    EXPECT_EQ(names.size(), all.size());
    for (const Clip& track : Tracks())
        EXPECT_TRUE(track->length() >= 5 && track->length() <= 12) << track->name();
    for (const Clip& jingle : {m.win.at(0), m.lose.at(0)})
        EXPECT_TRUE(jingle->length() >= 1.5 && jingle->length() <= 3) << jingle->name();
    // The explosion comes two seconds after the charge starts; the charge is over by then.
    EXPECT_LT(e.specialCharge->length(), 2.0);

    // Samples are asked for only now, after every name and length in this test has been read.
    for (const Clip& clip : all) {
        const Samples s(clip->data());
        EXPECT_EQ(static_cast<std::int64_t>(s.size()), clip->samples());
        EXPECT_TRUE(testing_support::Peak(s) > 0.5 && testing_support::Peak(s) <= 1)
            << clip->name();
    }
}

// A melody over a beat, not a beep: a steady pulse, a bass, a lead that moves through several
// notes, and the highs of cymbals.
TEST(ClipContentTest, TracksHaveABeatABassAndAMovingMelody) {
    for (const Clip& track : Tracks()) {
        SCOPED_TRACE(track->name());
        const Samples s(track->data());
        const int rate = track->frequency();
        // The search range is wider than the accepted one, so a best match at the edge of the
        // search fails. The accepted periods are about 86 to 214 beats a minute.
        const testing_support::Periodicity beat = BeatPeriod(s, rate, 0.25, 1.0);
        EXPECT_GT(beat.strength, 0.2);
        EXPECT_TRUE(beat.period > 0.28 && beat.period < 0.7) << beat.period;
        EXPECT_GT(BandShare(s, rate, 30, 200), 0.05);
        EXPECT_GT(BandShare(s, rate, 250, 2000), 0.1);
        EXPECT_GT(BandShare(s, rate, 5000, 16000), 1e-4);
        // Sixteen slices, each rounded to the nearest semitone, so a slightly detuned note counts
        // once: 466 Hz and 440 Hz are notes 1 and 0.
        std::set<long> notes;
        for (int i = 0; i < 16; ++i)
            notes.insert(std::lround(Semitones(Pitch(track, i / 16.0, (i + 1) / 16.0, 300, 1500))));
        EXPECT_GE(notes.size(), 4u);
        // Never silent for long: a loop that drops out would be heard as a gap.
        for (int i = 0; i < 16; ++i)
            EXPECT_GT(Level(track, i / 16.0, (i + 1) / 16.0), -25) << i;
    }
}

TEST(ClipContentTest, TheWinJingleRisesToAHeldTopAndTheLoseJingleFalls) {
    // A rise of nine semitones is a frequency ratio of about 1.68.
    const Clip win = scenes::GameMusic().win.at(0);
    EXPECT_GT(
        Semitones(Pitch(win, 0.6, 0.8, 400, 2000)) - Semitones(Pitch(win, 0.0, 0.08, 400, 2000)),
        9);
    EXPECT_LT(Level(win, 0.95, 1.0), Level(win, 0.3, 0.6) - 12);  // it ends, it does not loop

    const Clip lose = scenes::GameMusic().lose.at(0);
    // Starts above any pitch, so the first stretch has something to fall from. The last stretch
    // ends at 0.82 of the clip, before the tail measured below.
    double previous = 1e9;
    for (double at : {0.0, 0.25, 0.5, 0.7}) {
        const double pitch = Pitch(lose, at, at + 0.12, 200, 1000);
        EXPECT_LT(pitch, previous) << at;
        previous = pitch;
    }
    EXPECT_LT(Level(lose, 0.95, 1.0), Level(lose, 0.3, 0.6) - 12);
}

TEST(ClipContentTest, EffectsSoundLikeWhatTheyAreNamed) {
    const scenes::EffectClips& e = scenes::GameEffects();
    for (const Clip& punch : e.punch) {
        SCOPED_TRACE(punch->name());
        // Short and heavy: nearly all of it in the first tenth of a second, mostly low.
        EXPECT_LE(punch->length(), 0.3);
        // Mean power times the fraction of the length gives that part's share of the energy. Sound
        // spread evenly would give 0.4, sound wholly in the first part 1. At the longest allowed
        // length, that part is 0.12 s.
        const double early = std::pow(Rms(Part(punch, 0, 0.4)), 2) * 0.4;
        const double whole = std::pow(Rms(Part(punch, 0, 1)), 2);
        EXPECT_GT(early / whole, 0.8);
        EXPECT_LT(Centroid(punch, 0, 1), 500);
    }
    for (const Clip& whoosh : e.strafe) {
        SCOPED_TRACE(whoosh->name());
        // Air: noisy, swelling to the middle and away, brighter as it passes.
        EXPECT_GT(SpectralFlatness(Part(whoosh, 0, 1), whoosh->frequency()), 0.1);
        // 6 dB is about twice the amplitude, asked for against both the start and the end.
        EXPECT_GT(Level(whoosh, 0.35, 0.6), Level(whoosh, 0, 0.15) + 6);
        EXPECT_GT(Level(whoosh, 0.35, 0.6), Level(whoosh, 0.85, 1) + 6);
        EXPECT_GT(Centroid(whoosh, 0.5, 0.75), Centroid(whoosh, 0.1, 0.35) * 1.3);
    }
    for (const Clip& spawn : e.spawn) {
        SCOPED_TRACE(spawn->name());
        EXPECT_LT(SpectralFlatness(Part(spawn, 0, 1), spawn->frequency()), 0.05);
        // A factor of 1.5 is about seven semitones.
        EXPECT_GT(Pitch(spawn, 0.2, 0.3), Pitch(spawn, 0, 0.1) * 1.5);
        EXPECT_GT(Pitch(spawn, 0.5, 0.7), Pitch(spawn, 0.2, 0.3));
    }
    for (const Clip& fall : e.elimination) {
        SCOPED_TRACE(fall->name());
        // A long falling whistle, then the landing far below.
        EXPECT_LT(Pitch(fall, 0.45, 0.55), Pitch(fall, 0, 0.1) / 2);
        // The centroid is used for the landing, as Pitch with its default range does not look
        // below 150 Hz.
        EXPECT_LT(Centroid(fall, 0.62, 0.75), 200);
    }
    const Clip& charge = e.specialCharge;
    EXPECT_GT(Level(charge, 0.7, 0.9), Level(charge, 0.05, 0.25) + 10);
    // The range starts at 60 Hz here, to take in a start lower than the default allows.
    EXPECT_GT(Pitch(charge, 0.8, 0.9, 60, 2000), Pitch(charge, 0.1, 0.2, 60, 2000) * 3);
    const Clip& boom = e.specialExplosion;
    EXPECT_GT(boom->length(), 1.0);
    EXPECT_LT(Centroid(boom, 0, 1), 300);
    EXPECT_GT(Level(boom, 0, 0.1), Level(boom, 0.1, 0.3));
    EXPECT_GT(Level(boom, 0.2, 0.35), Level(boom, 0, 0.1) - 20);  // a rumble, not a click
}

}  // namespace
