/*
 * Composes the game's tunes and sound effects in code and wraps each one as an AudioClip. A clip
 * is created with its name and sample count plus a function that makes the samples, so building
 * the clips costs little and the synthesis can run later. Tunes are Tracks made of Parts, with
 * note times in beats, and are rendered whole; effects add voices and noise bursts to a buffer at
 * times in seconds. The Make functions build fresh sets, while GameMusic and GameEffects each keep
 * one set for the whole process.
 */
#include "scenes/AudioClips.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/audio/Synth.h"

namespace scenes {
namespace {

namespace synth = engine::synth;
using synth::Filter;
using synth::Note;
using synth::Wave;

// The sample count is taken before the track moves into the lambda; afterwards the local track no
// longer holds its parts. The lambda owns the track, so rendering does not depend on this call
// still being active.
std::shared_ptr<engine::AudioClip> TrackClip(std::string name, synth::Track track) {
    const std::int64_t count = synth::SampleCount(track.length());
    return engine::AudioClip::Create(std::move(name), synth::kSampleRate, count,
                                     [track = std::move(track)] { return synth::Render(track); });
}

// The buffer has exactly the number of samples announced to Create, so draw has to fit its sounds,
// releases included, within length.
std::shared_ptr<engine::AudioClip> EffectClip(std::string name, float length,
                                              std::function<void(synth::Target)> draw) {
    const std::int64_t count = synth::SampleCount(length);
    return engine::AudioClip::Create(std::move(name), synth::kSampleRate, count,
                                     [count, draw = std::move(draw)] {
                                         synth::Buffer buffer(static_cast<std::size_t>(count));
                                         draw(synth::Target{buffer});
                                         // Clipping runs before normalizing, so the final level is
                                         // set after the peaks have been rounded. The amplitudes
                                         // inside an effect therefore mainly decide the balance of
                                         // its layers and how hard they drive the clipper, not how
                                         // loud the finished clip is.
                                         synth::SoftClip(buffer, 1.1f);
                                         synth::Normalize(buffer, 0.85f);
                                         return buffer;
                                     });
}

// Chords as whole bars of a soft pad, one triad per bar.
synth::Part Pad(const std::vector<std::vector<float>>& bars, float level) {
    synth::Part pad;
    pad.voice.wave = Wave::Triangle;
    pad.voice.envelope = {0.08f, 0.4f, 0.6f, 0.3f};
    pad.voice.detuneCents = 8;
    pad.voice.amplitude = level;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        // A bar is 4 beats, so the chord of bar 2 starts at beat 8. Each note lasts 3.8 beats,
        // which leaves a short gap before the next chord. The level applies to each note, and the
        // notes of a chord sound together.
        for (float pitch : bars[bar])
            pad.notes.push_back({static_cast<float>(bar) * 4.0f, 3.8f, pitch, 1.0f});
    }
    return pad;
}

// Eighth notes on each bar's root, the second of each pair an octave up.
synth::Part OctaveBass(const std::vector<float>& roots, float cutoff) {
    synth::Part bass;
    bass.voice.wave = Wave::Saw;
    bass.voice.envelope = {0.003f, 0.12f, 0.5f, 0.05f};
    bass.voice.cutoff = cutoff;
    bass.voice.resonance = 1.4f;
    bass.voice.amplitude = 0.45f;
    for (std::size_t bar = 0; bar < roots.size(); ++bar) {
        // Pitches count semitones, so 12 is an octave. With root 41 in bar 1, beat 4 plays 41 and
        // beat 4.5 plays 53. Notes last 0.42 of their 0.5 beats, which keeps repeated ones apart.
        for (int i = 0; i < 8; ++i) {
            const float up = i % 2 == 1 ? 12.0f : 0.0f;
            bass.notes.push_back(
                {static_cast<float>(bar) * 4.0f + 0.5f * i, 0.42f, roots[bar] + up, 1.0f});
        }
    }
    return bass;
}

// Sets the voice shared by the melodies. The tunes that need another envelope, pulse width or
// detune change the returned part before adding it to the track.
synth::Part Lead(Wave wave, std::vector<Note> notes, float cutoff, float level) {
    synth::Part lead;
    lead.voice.wave = wave;
    lead.voice.pulseWidth = 0.3f;
    lead.voice.envelope = {0.01f, 0.15f, 0.65f, 0.12f};
    lead.voice.vibratoHz = 5.5f;
    lead.voice.vibratoSemitones = 0.15f;
    lead.voice.cutoff = cutoff;
    lead.voice.amplitude = level;
    lead.notes = std::move(notes);
    return lead;
}

// A minor, four on the floor: the driving level track.
synth::Track ArenaDrive() {
    // 16 beats at 132 bpm last about 7.3 seconds. The melody fills them without a gap, its last
    // note running from beat 15 to 16, so the loop joins without a rest. The bass roots and the
    // pad chords are matched by position, one entry for each of the four bars; adding a bar means
    // extending both lists, the melody and beats.
    synth::Track t;
    t.bpm = 132;
    t.beats = 16;
    t.parts.push_back(
        Lead(Wave::Square,
             {{0, 1, 69},  {1, .5f, 72}, {1.5f, .5f, 76}, {2, .5f, 74},    {2.5f, .5f, 72},
              {3, 1, 69},  {4, 1, 72},   {5, .5f, 69},    {5.5f, .5f, 72}, {6, 1, 77},
              {7, 1, 76},  {8, .5f, 76}, {8.5f, .5f, 79}, {9, .5f, 76},    {9.5f, .5f, 72},
              {10, 1, 74}, {11, 1, 76},  {12, 1, 74},     {13, .5f, 71},   {13.5f, .5f, 67},
              {14, 1, 71}, {15, 1, 76}},
             3500, 0.32f));
    t.parts.push_back(OctaveBass({45, 41, 48, 43}, 700));
    t.parts.push_back(Pad({{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}}, 0.12f));
    t.drums = {"X...X...X...X...", "....X.......X...", "..x...x...x...x.", "..............o.",
               0.9f};
    return t;
}

// C major, syncopated: the bouncier level track.
synth::Track RooftopBounce() {
    synth::Track t;
    t.bpm = 144;
    t.beats = 16;
    synth::Part lead =
        Lead(Wave::Saw,
             {{0, .5f, 67},    {.5f, .5f, 72}, {1, .5f, 76},     {1.5f, 1, 79},   {2.5f, .5f, 76},
              {3, 1, 72},      {4, .5f, 69},   {4.5f, .5f, 72},  {5, .5f, 76},    {5.5f, 1, 81},
              {6.5f, .5f, 79}, {7, 1, 76},     {8, .5f, 77},     {8.5f, .5f, 76}, {9, .5f, 74},
              {9.5f, .5f, 72}, {10, 1, 69},    {11, 1, 72},      {12, .5f, 71},   {12.5f, .5f, 74},
              {13, 1, 79},     {14, .5f, 77},  {14.5f, .5f, 74}, {15, 1, 71}},
             2800, 0.3f);
    // Changed before the move into t.parts; after it, lead no longer holds the part.
    lead.voice.detuneCents = 10;
    t.parts.push_back(std::move(lead));
    synth::Part bass;
    bass.voice.wave = Wave::Square;
    bass.voice.envelope = {0.003f, 0.1f, 0.6f, 0.04f};
    bass.voice.cutoff = 600;
    bass.voice.amplitude = 0.4f;
    const float roots[] = {36, 45, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        // The uneven beats give the syncopation: in bar 1 the notes start at 4, 4.75, 5.5, 6.5, 7
        // and 7.5. The smallest distance is 0.5 beats and a note lasts 0.35, so they do not run
        // into each other.
        for (float beat : {0.0f, 0.75f, 1.5f, 2.5f, 3.0f, 3.5f}) {
            bass.notes.push_back({bar * 4.0f + beat, 0.35f, roots[bar], 1.0f});
        }
    }
    t.parts.push_back(std::move(bass));
    t.parts.push_back(Pad({{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}}, 0.1f));
    t.drums = {"X..x..X...X..x..", "....X.......X..o", "xoxoxoxoxoxoxoxo", "", 0.9f};
    return t;
}

// F major, unhurried, soft drums: the menu.
synth::Track MenuStroll() {
    synth::Track t;
    t.bpm = 96;
    t.beats = 16;
    synth::Part lead = Lead(Wave::Triangle,
                            {{0, 1, 69},
                             {1, 1, 72},
                             {2, .5f, 69},
                             {2.5f, .5f, 67},
                             {3, 1, 65},
                             {4, 1.5f, 74},
                             {5.5f, .5f, 72},
                             {6, 1, 69},
                             {7, 1, 65},
                             {8, 1, 74},
                             {9, 1, 77},
                             {10, .5f, 74},
                             {10.5f, .5f, 72},
                             {11, 1, 70},
                             {12, 1, 72},
                             {13, 1, 76},
                             {14, 1, 79},
                             {15, 1, 76}},
                            0, 0.4f);
    // Replaces the envelope from Lead with a longer decay to a lower sustain, so the notes sound
    // plucked rather than held.
    lead.voice.envelope = {0.005f, 0.3f, 0.35f, 0.25f};
    t.parts.push_back(std::move(lead));
    synth::Part bass;
    bass.voice.wave = Wave::Sine;
    bass.voice.envelope = {0.01f, 0.2f, 0.7f, 0.1f};
    bass.voice.amplitude = 0.5f;
    const float roots[] = {41, 38, 46, 36};
    for (int bar = 0; bar < 4; ++bar) {
        bass.notes.push_back({bar * 4.0f, 1.8f, roots[bar], 1.0f});
        // The second half of the bar plays the fifth, 7 semitones above the root: bar 2 has 46 at
        // beat 8 and 53 at beat 10. Its last field is 0.8 instead of 1, so it weighs less than the
        // root.
        bass.notes.push_back({bar * 4.0f + 2, 1.8f, roots[bar] + 7, 0.8f});
    }
    t.parts.push_back(std::move(bass));
    t.parts.push_back(Pad({{57, 60, 65}, {57, 62, 65}, {58, 62, 65}, {55, 60, 64}}, 0.12f));
    t.drums = {"X...o...X...o...", "....x.......x...", "o.o.o.o.o.o.o.o.", "", 0.9f};
    return t;
}

// A rising major arpeggio to a held high chord.
synth::Track WinFanfare() {
    // The melody and the chord both end exactly on beat 5, the end of the track, and still have a
    // release of 0.5 to sound. That is what the tail is for.
    synth::Track t;
    t.bpm = 150;
    t.beats = 5;
    t.loop = false;
    t.tail = 0.6f;
    synth::Part brass = Lead(
        Wave::Saw, {{0, .5f, 72}, {.5f, .5f, 76}, {1, .5f, 79}, {1.5f, 3.5f, 84}}, 3200, 0.35f);
    brass.voice.detuneCents = 12;
    brass.voice.envelope = {0.01f, 0.2f, 0.8f, 0.5f};
    t.parts.push_back(std::move(brass));
    synth::Part chord;
    chord.voice.wave = Wave::Saw;
    chord.voice.cutoff = 2000;
    chord.voice.envelope = {0.02f, 0.3f, 0.7f, 0.5f};
    chord.voice.amplitude = 0.14f;
    for (float p : {48.0f, 60.0f, 64.0f, 67.0f})
        chord.notes.push_back({1.5f, 3.5f, p, 1.0f});
    t.parts.push_back(std::move(chord));
    // The rows have 20 steps for 5 beats, four to a beat. Step 6 is thus beat 1.5, where the last
    // melody note and the chord come in, so the accents fall together with them.
    t.drums = {"X.....X.............", "..o.o.X.............", "", "......X.............", 0.5f};
    return t;
}

// Four falling notes, the last one sagging: the level is lost.
synth::Track LoseSlide() {
    synth::Track t;
    t.bpm = 100;
    t.beats = 4;
    t.loop = false;
    t.tail = 0.4f;
    synth::Part horn =
        Lead(Wave::Square, {{0, .75f, 67}, {.75f, .75f, 66}, {1.5f, .75f, 65}}, 1800, 0.4f);
    horn.voice.pulseWidth = 0.5f;
    // Copied rather than moved, because horn is the starting point for sag below.
    t.parts.push_back(horn);
    // Voice settings hold for a whole part, so the sagging note needs a part of its own. It starts
    // at beat 2.25, where the third horn note ends, and lasts until beat 4.
    synth::Part sag = horn;
    // Written as a share of the voice's own frequency, so the drop stays at a tenth whatever that
    // field holds.
    sag.voice.frequencyEnd = sag.voice.frequency * 0.9f;
    sag.voice.vibratoSemitones = 0.4f;
    sag.voice.cutoffEnd = 500;
    sag.notes = {{2.25f, 1.75f, 64}};
    t.parts.push_back(std::move(sag));
    synth::Part low;
    low.voice.wave = Wave::Triangle;
    low.voice.envelope = {0.02f, 0.5f, 0.6f, 0.4f};
    low.voice.amplitude = 0.3f;
    low.notes = {{0, 4, 48}};
    t.parts.push_back(std::move(low));
    return t;
}

// A thump with a slap on top; the variants differ in weight.
std::shared_ptr<engine::AudioClip> Punch(std::string name, float from, float to, float slap,
                                         float slapCutoff, std::uint32_t seed) {
    // The parameters are captured by value because the drawing can run after this function has
    // returned. The same holds for the other effects that take parameters.
    return EffectClip(std::move(name), 0.25f, [=](synth::Target out) {
        synth::Voice body;
        body.frequency = from;
        body.frequencyEnd = to;
        body.held = 0.06f;
        body.envelope = {0.001f, 0.06f, 0.4f, 0.12f};
        body.amplitude = 0.9f;
        // Body and slap both start at 0, so they are heard as one hit. The body is the longer:
        // 0.06 held and 0.12 of release end at 0.18, inside the 0.25 seconds of the clip.
        synth::Add(out, 0, body);
        synth::NoiseBurst hit;
        hit.held = 0.02f;
        hit.envelope = {0.0005f, 0.02f, 0.3f, 0.05f};
        hit.mode = Filter::Mode::BandPass;
        hit.cutoff = slapCutoff;
        hit.resonance = 0.8f;
        hit.amplitude = slap;
        hit.seed = seed;
        synth::Add(out, 0, hit);
    });
}

// Noise through a band that sweeps up, swelling and fading: air pushed aside.
std::shared_ptr<engine::AudioClip> Whoosh(std::string name, float length, float from, float to,
                                          std::uint32_t seed) {
    return EffectClip(std::move(name), length, [=](synth::Target out) {
        synth::NoiseBurst air;
        // The times are shares of the length, so a clip of any length keeps the same shape. For
        // 0.4 seconds the attack takes 0.16, the hold ends at 0.18 and the release of 0.22
        // finishes at 0.4, just as the clip does. The hold has to outlast the attack for the noise
        // to reach its full level.
        air.held = length * 0.45f;
        air.envelope = {length * 0.4f, 0.05f, 1.0f, length * 0.55f};
        air.mode = Filter::Mode::BandPass;
        air.cutoff = from;
        air.cutoffEnd = to;
        air.resonance = 1.5f;
        air.amplitude = 1.0f;
        air.seed = seed;
        synth::Add(out, 0, air);
    });
}

// A rising chirp and a little sparkle of high notes: someone arrives.
std::shared_ptr<engine::AudioClip> Spawn(std::string name, float base) {
    return EffectClip(std::move(name), 0.5f, [=](synth::Target out) {
        synth::Voice chirp;
        chirp.wave = Wave::Sine;
        chirp.frequency = synth::NoteFrequency(base);
        // Two octaves up: base 60 ends at 84, which is also the pitch of the first bell, so the
        // chirp runs into the sparkle.
        chirp.frequencyEnd = synth::NoteFrequency(base + 24);
        chirp.held = 0.16f;
        chirp.envelope = {0.01f, 0.1f, 0.8f, 0.06f};
        chirp.amplitude = 0.6f;
        synth::Add(out, 0, chirp);
        float at = 0.14f;
        // The steps are a major chord with the octave on top: base 60 gives 84, 88, 91 and 96. The
        // bells start at 0.14, 0.20, 0.26 and 0.32, and the last one has died away at 0.48, just
        // before the clip ends at 0.5. Another step would need a longer clip.
        for (float step : {24.0f, 28.0f, 31.0f, 36.0f}) {
            synth::Voice bell;
            bell.wave = Wave::Triangle;
            bell.frequency = synth::NoteFrequency(base + step);
            bell.held = 0.04f;
            bell.envelope = {0.002f, 0.05f, 0.4f, 0.12f};
            bell.amplitude = 0.35f;
            synth::Add(out, at, bell);
            at += 0.06f;
        }
    });
}

// A long falling whistle, then a dull landing far below: someone is out.
std::shared_ptr<engine::AudioClip> Elimination(std::string name, float from, std::uint32_t seed) {
    return EffectClip(std::move(name), 1.0f, [=](synth::Target out) {
        synth::Voice fall;
        fall.wave = Wave::Square;
        fall.frequency = from;
        // The end follows the start, so both variants fall by the same interval: 1400 goes down to
        // about 233, 1100 to about 183.
        fall.frequencyEnd = from / 6;
        fall.held = 0.6f;
        fall.envelope = {0.01f, 0.1f, 0.8f, 0.08f};
        fall.cutoff = 2500;
        fall.cutoffEnd = 600;
        fall.amplitude = 0.4f;
        synth::Add(out, 0, fall);
        synth::Voice thud;
        thud.frequency = 110;
        thud.frequencyEnd = 40;
        thud.held = 0.1f;
        thud.envelope = {0.001f, 0.1f, 0.5f, 0.2f};
        thud.amplitude = 0.8f;
        // The landing starts just after the whistle's hold ends at 0.6, while its release is still
        // sounding, so there is no silence between them. The thud is over at 0.92, within the
        // one-second clip.
        synth::Add(out, 0.62, thud);
        synth::NoiseBurst crash;
        crash.held = 0.05f;
        crash.envelope = {0.001f, 0.1f, 0.4f, 0.2f};
        crash.cutoff = 1200;
        crash.amplitude = 0.5f;
        crash.seed = seed;
        synth::Add(out, 0.62, crash);
    });
}

// Energy building up: a buzzing tone and its filter rising together, ever louder and faster.
std::shared_ptr<engine::AudioClip> SpecialCharge() {
    return EffectClip("Special Charge", 1.9f, [](synth::Target out) {
        synth::Voice buzz;
        buzz.wave = Wave::Saw;
        buzz.frequency = 110;
        buzz.frequencyEnd = 880;
        buzz.held = 1.75f;
        // The attack takes 1.6 of the 1.75 seconds held, so the tone grows almost to the end. Hold
        // and release add up to 1.9, the length of the clip; a change to one of these times has to
        // be matched in the others.
        buzz.envelope = {1.6f, 0.1f, 1.0f, 0.15f};
        buzz.detuneCents = 15;
        buzz.cutoff = 300;
        buzz.cutoffEnd = 6000;
        buzz.resonance = 1.0f;
        buzz.vibratoHz = 9;
        buzz.vibratoSemitones = 0.5f;
        buzz.amplitude = 0.6f;
        synth::Add(out, 0, buzz);
        synth::NoiseBurst hiss;
        hiss.held = 1.75f;
        hiss.envelope = {1.7f, 0.05f, 1.0f, 0.15f};
        hiss.mode = Filter::Mode::HighPass;
        hiss.cutoff = 2000;
        hiss.cutoffEnd = 8000;
        hiss.amplitude = 0.12f;
        hiss.seed = 77;
        synth::Add(out, 0, hiss);
    });
}

// A sharp crack, a deep boom and a long rumble dying away.
std::shared_ptr<engine::AudioClip> SpecialExplosion() {
    return EffectClip("Special Explosion", 1.6f, [](synth::Target out) {
        synth::NoiseBurst blast;
        blast.held = 0.08f;
        // The hold is only 0.08, so the rumble comes from the release of 1.2 while the cutoff
        // sinks from 3000 to 120. The blast ends at 1.28 and the boom at 1.0, both before the clip
        // does.
        blast.envelope = {0.001f, 0.3f, 0.5f, 1.2f};
        blast.cutoff = 3000;
        blast.cutoffEnd = 120;
        blast.resonance = 0.8f;
        blast.amplitude = 1.0f;
        blast.seed = 91;
        synth::Add(out, 0, blast);
        synth::Voice boom;
        boom.frequency = 90;
        boom.frequencyEnd = 28;
        boom.held = 0.4f;
        boom.envelope = {0.002f, 0.4f, 0.5f, 0.6f};
        boom.amplitude = 0.9f;
        synth::Add(out, 0, boom);
    });
}

}  // namespace

// The lists follow the field order of MusicClips: menu, level, win, lose. The fields share one
// type, so swapped entries would still compile and play the wrong tune.
MusicClips MakeGameMusic() {
    return {
        {TrackClip("Menu Stroll", MenuStroll())},
        {TrackClip("Arena Drive", ArenaDrive()), TrackClip("Rooftop Bounce", RooftopBounce())},
        {TrackClip("Win Fanfare", WinFanfare())},
        {TrackClip("Lose Slide", LoseSlide())},
    };
}

// The order is again that of the struct's fields, and the last two, charge and explosion, could be
// swapped unnoticed by the compiler. The last number of the punches, whooshes and eliminations is
// the noise seed; each of them has a different one, so variants do not share the same noise.
EffectClips MakeGameEffects() {
    return {
        {Punch("Punch", 180, 60, 0.5f, 2200, 11), Punch("Punch Thud", 140, 48, 0.35f, 1500, 12),
         Punch("Punch Smack", 200, 70, 0.8f, 3000, 13)},
        {Whoosh("Dash Whoosh", 0.4f, 500, 3500, 21), Whoosh("Dash Swish", 0.32f, 800, 5000, 22)},
        {Spawn("Spawn Pop", 60), Spawn("Spawn Chime", 65)},
        {Elimination("Elimination Fall", 1400, 31), Elimination("Elimination Drop", 1100, 32)},
        SpecialCharge(),
        SpecialExplosion(),
    };
}

// The static is built on the first call, and C++ guarantees that this happens once even when
// threads call at the same time. Later calls return the same clips, so samples already made are
// not made again.
const MusicClips& GameMusic() {
    static const MusicClips clips = MakeGameMusic();
    return clips;
}

const EffectClips& GameEffects() {
    static const EffectClips clips = MakeGameEffects();
    return clips;
}

}  // namespace scenes
