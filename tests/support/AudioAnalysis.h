#pragma once

#include <span>
#include <vector>

namespace testing_support {

// Measures of rendered sound, for tests that judge what a player would hear.
double Rms(std::span<const float> samples);
double Peak(std::span<const float> samples);
// Level in decibels relative to full scale; -200 for silence.
double Dbfs(double rms);

// Power spectrum of a Hann-windowed stretch (its length rounded down to a power of two): bin k
// is k * rate / size Hz.
std::vector<double> PowerSpectrum(std::span<const float> samples);
// The share of power between lo and hi Hz.
double BandShare(std::span<const float> samples, int rate, double lo, double hi);
double SpectralCentroid(std::span<const float> samples, int rate);
// The strongest frequency between lo and hi Hz.
double DominantFrequency(std::span<const float> samples, int rate, double lo, double hi);
// The pitch heard between lo and hi Hz: the lowest spectral peak within 6 dB of the strongest,
// so a tone rich in overtones reads as its fundamental, not as a louder harmonic.
double Fundamental(std::span<const float> samples, int rate, double lo, double hi);
// Geometric over arithmetic mean of the power spectrum: near 1 for noise, near 0 for a tone.
double SpectralFlatness(std::span<const float> samples, int rate);

// The level of consecutive windows of the given length, in order.
std::vector<double> Envelope(std::span<const float> samples, int window);
// The strongest repetition period of the envelope's rises between lo and hi seconds, and how
// strongly it repeats (normalised autocorrelation in [-1, 1]).
struct Periodicity {
    double period = 0;
    double strength = 0;
};
Periodicity BeatPeriod(std::span<const float> samples, int rate, double lo, double hi);

// One channel of interleaved stereo.
std::vector<float> Channel(std::span<const float> interleaved, int channel);

}  // namespace testing_support
