#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small synthesizer for the game's own sounds: oscillators, envelopes, noise, a resonant
// filter, three drum voices and a step sequencer. Everything is deterministic: noise comes from
// its own seeded generator, never from the game's.
namespace engine::synth {

using Buffer = std::vector<float>;

constexpr int kSampleRate = 44100;

// Equal temperament, A4 (note 69) at 440 Hz.
float NoteFrequency(float midiNote);
std::int64_t SampleCount(double seconds, int rate = kSampleRate);

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    // Uniform in [-1, 1].
    float Next();

  private:
    std::uint32_t state_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Attack, decay to the sustain level while the note is held, release after it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.08f;
    float At(float t, float held) const;
};

// A resonant filter in the trapezoidal state-variable form, stable at any cutoff.
class Filter {
  public:
    enum class Mode { LowPass, BandPass, HighPass };
    Filter(Mode mode, int rate) : mode_(mode), rate_(rate) {}
    void Set(float cutoffHz, float q);
    float Process(float x);

  private:
    Mode mode_;
    int rate_;
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1;
    float ic1_ = 0, ic2_ = 0;
};

// A pitched note. The pitch glides exponentially from frequency to frequencyEnd over the held
// time; a cutoff of 0 leaves the tone unfiltered.
struct Voice {
    Wave wave = Wave::Sine;
    float frequency = 440;
    float frequencyEnd = 0;  // 0: no glide
    float held = 0.2f;       // seconds before the release
    Envelope envelope;
    float amplitude = 0.5f;
    float pulseWidth = 0.5f;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float detuneCents = 0;  // a second oscillator this far up, for width
    float cutoff = 0;
    float cutoffEnd = 0;
    float resonance = 0.7f;
    float length() const { return held + envelope.release; }
};

// Filtered noise; the cutoff glides from cutoff to cutoffEnd over the whole length.
struct NoiseBurst {
    float held = 0.1f;
    Envelope envelope{0.001f, 0.05f, 0.5f, 0.05f};
    Filter::Mode mode = Filter::Mode::LowPass;
    float cutoff = 8000;
    float cutoffEnd = 0;  // 0: no glide
    float resonance = 0.7f;
    float amplitude = 0.5f;
    std::uint32_t seed = 1;
    float length() const { return held + envelope.release; }
};

// Where rendering writes: a buffer at a rate, and whether writing past its end wraps to its
// start, which makes a loop seamless (a note's tail rings on into the first bar).
struct Target {
    Buffer& buffer;
    int rate = kSampleRate;
    bool wrap = false;
};

void Add(Target out, double start, const Voice& voice);
void Add(Target out, double start, const NoiseBurst& burst);

// Drum voices.
void AddKick(Target out, double start, float amplitude);
void AddSnare(Target out, double start, float amplitude, std::uint32_t seed);
void AddHat(Target out, double start, float amplitude, bool open, std::uint32_t seed);

// A note of a part, in beats.
struct Note {
    float beat = 0;
    float beats = 1;
    float pitch = 60;  // MIDI note number
    float velocity = 1;
};

// An instrument plays each of its notes with its voice, at the note's pitch and length.
struct Part {
    Voice voice;
    std::vector<Note> notes;
};

// Drum patterns, one character per sixteenth note: 'X' accent, 'x' hit, 'o' soft, '.' rest;
// a pattern shorter than the track repeats.
struct Drums {
    std::string kick;
    std::string snare;
    std::string hat;
    std::string openHat;
    float level = 1;
};

struct Track {
    float bpm = 120;
    int beats = 16;
    std::vector<Part> parts;
    Drums drums;
    float peak = 0.9f;
    bool loop = true;
    // The tail rendered after the last beat when the track does not loop.
    float tail = 0;
    double length() const { return beats * 60.0 / bpm + (loop ? 0.0 : tail); }
};

Buffer Render(const Track& track, int rate = kSampleRate);

// Scales to the given peak; a silent buffer is left alone.
void Normalize(Buffer& buffer, float peak);
// A gentle saturation that keeps sums of voices within [-1, 1].
void SoftClip(Buffer& buffer, float drive);

}  // namespace engine::synth
