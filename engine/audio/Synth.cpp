/*
 * Renders notes, noise bursts and whole tracks as float samples summed into a caller's buffer.
 * Each Add overload sets up the oscillator, noise or filter state of one sound and hands a
 * per-sample function to Mix, which runs it and adds the result to the target, wrapped or cut at
 * the end. The drum voices are presets built on Add. Render lays down the notes, then the drum
 * patterns, and finishes the sum with SoftClip and Normalize. Apart from the target buffer, sounds
 * share just a sine table that is filled once and then only read.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Filter coefficients are worked out again this often during a glide.
constexpr int kControlInterval = 32;

constexpr int kSineTableSize = 4096;

// A sine table with linear interpolation: far cheaper than the library's sine per sample, and
// well below anything audible in error.
const std::vector<float>& SineTable() {
    static const std::vector<float> table = [] {
        // One entry beyond the table size, so the last segment, from 4095 to 4096, has a right
        // neighbour to interpolate towards.
        std::vector<float> t(kSineTableSize + 1);
        for (int i = 0; i <= kSineTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
        return t;
    }();
    return table;
}

// The phase p is in cycles and must lie in [0, 1); at 1 the i + 1 read would pass the table's end.
// For p = 0.3, x is 1228.8, so the result lies 0.8 of the way from entry 1228 to entry 1229.
float Sine(double p) {
    const double x = p * kSineTableSize;
    const auto i = static_cast<std::size_t>(x);
    const float frac = static_cast<float>(x - static_cast<double>(i));
    const std::vector<float>& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

float Oscillate(Wave wave, double phase, float pulseWidth) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return Sine(p);
        case Wave::Triangle:
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0);
        case Wave::Square:
            return p < pulseWidth ? 1.0f : -1.0f;
    }
    return 0.0f;
}

// Exponential glide from a to b over progress t in [0, 1].
float Glide(float a, float b, float t) {
    if (b <= 0 || a <= 0) return a;
    // Equal steps of t multiply by equal factors: halfway from 150 to 45 is about 82, not 97.5.
    // The clamp holds b once t passes 1, which keeps a pitch at its end value through the release.
    return a * std::pow(b / a, std::clamp(t, 0.0f, 1.0f));
}

// Renders a sound of the given length with make(t, n) per sample into a scratch buffer, then
// adds it to the target at start, wrapped or clipped to the buffer.
template <class F>
void Mix(Target out, double start, float length, F&& make) {
    const auto size = static_cast<std::int64_t>(out.buffer.size());
    const std::int64_t count = SampleCount(length, out.rate);
    if (size == 0 || count == 0) return;
    std::vector<float> sound(static_cast<std::size_t>(count));
    const float step = 1.0f / static_cast<float>(out.rate);
    // The order matters: make carries phase, filter and noise state from one call to the next, so
    // it must run once per sample, counting up from 0.
    for (std::int64_t n = 0; n < count; ++n)
        sound[static_cast<std::size_t>(n)] = make(static_cast<float>(n) * step, n);
    std::int64_t at = std::llround(start * out.rate);
    if (out.wrap) {
        // The remainder keeps the sign of a negative start, so -5 in a buffer of 100 needs size
        // added to become 95.
        at %= size;
        if (at < 0) at += size;
    }
    for (std::int64_t n = 0; n < count; ++n, ++at) {
        if (at >= size) {
            if (!out.wrap) break;
            // One subtraction is enough because at grows by one per sample; a sound longer than
            // the loop simply goes round again.
            at -= size;
        }
        if (at >= 0) out.buffer[static_cast<std::size_t>(at)] += sound[static_cast<std::size_t>(n)];
    }
}

float Level(char c) {
    switch (c) {
        case 'X':
            return 1.0f;
        case 'x':
            return 0.75f;
        case 'o':
            return 0.4f;
        default:
            return 0.0f;
    }
}

}  // namespace

float NoteFrequency(float midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

std::int64_t SampleCount(double seconds, int rate) {
    return seconds > 0 ? std::llround(seconds * rate) : 0;
}

float Noise::Next() {
    // These shifts never take a nonzero state to zero, but a zero state would stay zero, which is
    // why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly. Dividing by 2^23 gives [0, 2), so the result can be -1
    // but stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Envelope::At(float t, float held) const {
    const auto attackDecay = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        if (decay <= 0) return sustain;
        const float d = std::min(1.0f, (u - attack) / decay);
        return 1.0f + (sustain - 1.0f) * d;
    };
    if (t < 0) return 0;
    if (t < held) return attackDecay(t);
    if (release <= 0) return 0;
    const float r = (t - held) / release;
    if (r >= 1) return 0;
    // An exponential-looking fall that still reaches zero at the release's end.
    const float fall = (1.0f - r) * (1.0f - r);
    // The release falls from the level reached at held, not from sustain, so a note let go early
    // does not jump. A closed hat, held 0.01 s with a 0.02 s decay towards 0.3, starts its release
    // at about 0.67.
    return attackDecay(held) * fall;
}

// Replaces the coefficients but leaves ic1_ and ic2_ alone, so the cutoff can move during a sound
// without restarting the filter. It must run before the first Process: with the initial zero
// coefficients a low-pass gives silence.
void Filter::Set(float cutoffHz, float q) {
    // The tangent grows without bound towards half the sample rate, so the cutoff stops short of
    // it, at 21609 Hz for a rate of 44100.
    const float nyquistSafe = 0.49f * static_cast<float>(rate_);
    const float fc = std::clamp(cutoffHz, 10.0f, nyquistSafe);
    const float g = std::tan(static_cast<float>(std::numbers::pi) * fc / static_cast<float>(rate_));
    k_ = 1.0f / std::max(0.05f, q);
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Filter::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
        case Mode::LowPass:
            return v2;
        case Mode::BandPass:
            return v1;
        case Mode::HighPass:
            return x - k_ * v1 - v2;
    }
    return v2;
}

void Add(Target out, double start, const Voice& v) {
    double phase = 0;
    double phase2 = 0.25;
    const float detune = std::pow(2.0f, v.detuneCents / 1200.0f);
    // Two oscillators are summed when detuned, so each counts half and the range stays that of
    // one.
    const float mix = v.detuneCents != 0 ? 0.5f : 1.0f;
    Filter filter(Filter::Mode::LowPass, out.rate);
    const bool filtered = v.cutoff > 0;
    const float glideTime = std::max(v.held, 1e-3f);
    double increment = 0;
    Mix(out, start, v.length(), [&](float t, std::int64_t n) {
        // Pitch and cutoff move at a control rate; per sample only the oscillators run.
        if (n % kControlInterval == 0) {
            float f = v.frequencyEnd > 0 ? Glide(v.frequency, v.frequencyEnd, t / glideTime)
                                         : v.frequency;
            if (v.vibratoHz > 0) {
                // Vibrato comes in after a moment, as a player's would.
                const float depth = v.vibratoSemitones * std::min(1.0f, t / 0.25f);
                f *= std::exp2(depth * Sine(std::fmod(v.vibratoHz * t, 1.0f)) / 12.0f);
            }
            increment = static_cast<double>(f) / out.rate;
            if (filtered) {
                // Unlike the pitch, which arrives at the end of held, the cutoff glides on through
                // the release.
                filter.Set(
                    v.cutoffEnd > 0 ? Glide(v.cutoff, v.cutoffEnd, t / v.length()) : v.cutoff,
                    v.resonance);
            }
        }
        phase += increment;
        float s = Oscillate(v.wave, phase, v.pulseWidth);
        if (v.detuneCents != 0) {
            phase2 += increment * detune;
            s = mix * (s + Oscillate(v.wave, phase2, v.pulseWidth));
        }
        if (filtered) s = filter.Process(s);
        return s * v.amplitude * v.envelope.At(t, v.held);
    });
}

void Add(Target out, double start, const NoiseBurst& b) {
    Noise noise(b.seed);
    Filter filter(b.mode, out.rate);
    Mix(out, start, b.length(), [&](float t, std::int64_t n) {
        // Also true at n = 0, which gives the filter its coefficients before the first sample; the
        // voice overload depends on the same thing.
        if (n % kControlInterval == 0) {
            const float c =
                b.cutoffEnd > 0 ? Glide(b.cutoff, b.cutoffEnd, t / b.length()) : b.cutoff;
            filter.Set(c, b.resonance);
        }
        return filter.Process(noise.Next()) * b.amplitude * b.envelope.At(t, b.held);
    });
}

// A sine drops from 150 to 45 Hz in 0.09 s and stays there for the release, under a few
// milliseconds of low-passed noise. The click keeps the default seed, so its noise is the same in
// every kick.
void AddKick(Target out, double start, float amplitude) {
    Voice body;
    body.wave = Wave::Sine;
    body.frequency = 150;
    body.frequencyEnd = 45;
    body.held = 0.09f;
    body.envelope = {0.001f, 0.09f, 0.5f, 0.2f};
    body.amplitude = amplitude;
    Add(out, start, body);
    NoiseBurst click;
    click.held = 0.004f;
    click.envelope = {0.0005f, 0.003f, 0.3f, 0.006f};
    click.cutoff = 3000;
    click.amplitude = 0.4f * amplitude;
    Add(out, start, click);
}

void AddSnare(Target out, double start, float amplitude, std::uint32_t seed) {
    NoiseBurst rattle;
    rattle.held = 0.03f;
    rattle.envelope = {0.001f, 0.04f, 0.4f, 0.14f};
    rattle.mode = Filter::Mode::BandPass;
    rattle.cutoff = 2500;
    rattle.resonance = 0.6f;
    rattle.amplitude = 1.1f * amplitude;
    rattle.seed = seed;
    Add(out, start, rattle);
    Voice shell;
    shell.frequency = 200;
    shell.frequencyEnd = 160;
    shell.held = 0.03f;
    shell.envelope = {0.001f, 0.03f, 0.3f, 0.07f};
    shell.amplitude = 0.45f * amplitude;
    Add(out, start, shell);
}

void AddHat(Target out, double start, float amplitude, bool open, std::uint32_t seed) {
    NoiseBurst hat;
    hat.held = open ? 0.08f : 0.01f;
    hat.envelope = {0.0005f, 0.02f, 0.3f, open ? 0.18f : 0.03f};
    hat.mode = Filter::Mode::HighPass;
    hat.cutoff = 7000;
    hat.amplitude = 0.35f * amplitude;
    hat.seed = seed;
    Add(out, start, hat);
}

namespace {

void RenderDrums(Target out, const Track& track) {
    const double step = 60.0 / track.bpm / 4.0;
    const int steps = track.beats * 4;
    const Drums& d = track.drums;
    for (int i = 0; i < steps; ++i) {
        const double t = i * step;
        const auto at = [i](const std::string& pattern) {
            // The empty check must come first, since a remainder by zero is undefined. The pattern
            // "x..." hits on steps 0, 4, 8 and so on.
            return pattern.empty() ? '.' : pattern[static_cast<std::size_t>(i) % pattern.size()];
        };
        // Unsigned arithmetic wraps by definition here. The seed depends on the step alone, so a
        // track renders the same each time; the offsets 1 and 2 below give the snare and both hats
        // different seeds within a step.
        const auto seed = static_cast<std::uint32_t>(i * 2654435761u + 17u);
        if (float l = Level(at(d.kick)); l > 0) AddKick(out, t, l * d.level);
        if (float l = Level(at(d.snare)); l > 0) AddSnare(out, t, l * d.level, seed);
        if (float l = Level(at(d.hat)); l > 0) AddHat(out, t, l * d.level, false, seed + 1);
        if (float l = Level(at(d.openHat)); l > 0) AddHat(out, t, l * d.level, true, seed + 2);
    }
}

}  // namespace

Buffer Render(const Track& track, int rate) {
    Buffer buffer(static_cast<std::size_t>(SampleCount(track.length(), rate)), 0.0f);
    // With wrap on, a one-beat note at beat 15.5 of a 16-beat loop at 120 bpm starts at 7.75 s and
    // carries its last 0.25 s and its release into the loop's start.
    const Target out{buffer, rate, track.loop};
    const double beat = 60.0 / track.bpm;
    for (const Part& part : track.parts) {
        for (const Note& note : part.notes) {
            Voice v = part.voice;
            // Taken before the note's pitch replaces v.frequency, so the glide keeps its interval:
            // a voice going from 440 to 220 plays note 81 from 880 to 440.
            const float ratio = v.frequencyEnd > 0 ? v.frequencyEnd / v.frequency : 0.0f;
            v.frequency = NoteFrequency(note.pitch);
            if (ratio > 0) v.frequencyEnd = v.frequency * ratio;
            v.held = static_cast<float>(note.beats * beat);
            v.amplitude *= note.velocity;
            Add(out, note.beat * beat, v);
        }
    }
    RenderDrums(out, track);
    // Clipping comes first so that the final peak is exactly the track's. The other way round, a
    // peak of 0.9 would end up near tanh(1.08), about 0.79.
    SoftClip(buffer, 1.2f);
    Normalize(buffer, track.peak);
    return buffer;
}

void Normalize(Buffer& buffer, float peak) {
    float top = 0;
    for (float s : buffer)
        top = std::max(top, std::abs(s));
    // A scale of peak / 0 would turn silence into NaN.
    if (top <= 0) return;
    const float scale = peak / top;
    for (float& s : buffer)
        s *= scale;
}

void SoftClip(Buffer& buffer, float drive) {
    for (float& s : buffer)
        s = std::tanh(s * drive);
}

}  // namespace engine::synth
