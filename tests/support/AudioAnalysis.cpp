/*
 * Turns stretches of samples into single numbers that a test can compare with a limit. The
 * frequency measures all start from PowerSpectrum, which windows the samples and runs the Fft, and
 * they skip bin 0 so that a constant offset does not count. BeatPeriod works on time instead:
 * Envelope gives it levels, and it looks for a distance at which their rises repeat. The functions
 * keep no state between calls.
 */
#include "tests/support/AudioAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace testing_support {
namespace {

// Transforms in place. The length must be a power of two, because each round doubles the length of
// the blocks it joins.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the samples in bit-reversed order, with j as the mirror image of i. For n = 8, index 1
    // (001) trades places with 4 (100). The test i < j swaps each pair once; a second swap would
    // undo it.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                // Both values are taken before either place is overwritten, as the sum and the
                // difference need the old ones.
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

// The spectrum holds half as many bins as samples were transformed, hence the factor 2. At 48000
// Hz with 4096 bins, bin 100 is about 586 Hz.
double BinHz(std::size_t bin, std::size_t bins, int rate) {
    return static_cast<double>(bin) * rate / (2.0 * static_cast<double>(bins));
}

}  // namespace

double Rms(std::span<const float> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

double Peak(std::span<const float> samples) {
    double top = 0;
    for (float s : samples)
        top = std::max(top, static_cast<double>(std::abs(s)));
    return top;
}

// The limit 1e-10 is itself -200 dB, so the scale has no jump there, and silence never reaches the
// logarithm. An rms of 0.5 gives about -6.
double Dbfs(double rms) {
    return rms > 1e-10 ? 20 * std::log10(rms) : -200;
}

// Samples beyond the power of two are ignored: of 3000, the first 2048 count. The powers are not
// scaled by the length, so they are fit for ratios within one spectrum.
std::vector<double> PowerSpectrum(std::span<const float> samples) {
    std::size_t n = 1;
    while (n * 2 <= samples.size())
        n *= 2;
    if (n < 2) return {};
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Fades both ends to zero, as a hard cut would smear power over the whole spectrum.
        const double hann =
            0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (n - 1));
        a[i] = samples[i] * hann;
    }
    Fft(a);
    // For real samples the upper half mirrors the lower one, so the lower half is enough.
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        power[k] = std::norm(a[k]);
    return power;
}

double BandShare(std::span<const float> samples, int rate, double lo, double hi) {
    const std::vector<double> p = PowerSpectrum(samples);
    double band = 0;
    double total = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double hz = BinHz(k, p.size(), rate);
        total += p[k];
        // lo belongs to the band and hi does not, so adjoining bands never count a bin twice.
        if (hz >= lo && hz < hi) band += p[k];
    }
    return total > 0 ? band / total : 0;
}

// The mean frequency weighted by power: equal power at 100 and 300 Hz gives 200. Silence gives 0.
double SpectralCentroid(std::span<const float> samples, int rate) {
    const std::vector<double> p = PowerSpectrum(samples);
    double weighted = 0;
    double total = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        weighted += p[k] * BinHz(k, p.size(), rate);
        total += p[k];
    }
    return total > 0 ? weighted / total : 0;
}

double DominantFrequency(std::span<const float> samples, int rate, double lo, double hi) {
    const std::vector<double> p = PowerSpectrum(samples);
    double best = 0;
    // Stays 0 if no bin in the range has any power.
    double bestHz = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double hz = BinHz(k, p.size(), rate);
        if (hz >= lo && hz < hi && p[k] > best) {
            best = p[k];
            bestHz = hz;
        }
    }
    return bestHz;
}

double Fundamental(std::span<const float> samples, int rate, double lo, double hi) {
    const std::vector<double> raw = PowerSpectrum(samples);
    // Power within a quarter tone of each bin, so a chorused note split over a few bins counts
    // as the one note it is.
    std::vector<double> p(raw.size(), 0);
    for (std::size_t k = 1; k < raw.size(); ++k) {
        // The reach grows with the frequency, as a musical interval does: bin 200 gathers 4 bins
        // to each side, bin 10 only 1. The start is held at 1, since k - reach would wrap around
        // below zero.
        const auto reach = static_cast<std::size_t>(static_cast<double>(k) * 0.015) + 1;
        for (std::size_t j = k > reach ? k - reach : 1; j <= k + reach && j < raw.size(); ++j)
            p[k] += raw[j];
    }
    double best = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double hz = BinHz(k, p.size(), rate);
        if (hz >= lo && hz < hi) best = std::max(best, p[k]);
    }
    // Goes upward and returns the first peak with at least a quarter of the greatest power. With
    // 0.3 at 200 Hz and 1.0 at 400 Hz the answer is 200 Hz.
    for (std::size_t k = 1; k + 1 < p.size(); ++k) {
        const double hz = BinHz(k, p.size(), rate);
        if (hz < lo || hz >= hi) continue;
        if (p[k] >= best / 4 && p[k] >= p[k - 1] && p[k] >= p[k + 1]) return hz;
    }
    return 0;
}

double SpectralFlatness(std::span<const float> samples, int rate) {
    const std::vector<double> p = PowerSpectrum(samples);
    double logSum = 0;
    double sum = 0;
    int count = 0;
    // The audible band where the effects live; the empty top of the spectrum would read as a
    // tone.
    for (std::size_t k = 1; k < p.size(); ++k) {
        const double hz = BinHz(k, p.size(), rate);
        if (hz < 100 || hz > 8000) continue;
        // The tiny addend keeps the logarithm finite for an empty bin.
        logSum += std::log(p[k] + 1e-20);
        sum += p[k];
        ++count;
    }
    if (count == 0 || sum <= 0) return 0;
    // The exponential of the mean logarithm is the geometric mean. Powers of 1 and 100 give 10 /
    // 50.5, about 0.2.
    return std::exp(logSum / count) / (sum / count);
}

// An incomplete last window is dropped: 1000 samples with a window of 256 give 3 levels. The
// window must be positive, or the loop would not advance.
std::vector<double> Envelope(std::span<const float> samples, int window) {
    std::vector<double> levels;
    for (std::size_t i = 0; i + static_cast<std::size_t>(window) <= samples.size();
         i += static_cast<std::size_t>(window))
        levels.push_back(Rms(samples.subspan(i, static_cast<std::size_t>(window))));
    return levels;
}

Periodicity BeatPeriod(std::span<const float> samples, int rate, double lo, double hi) {
    constexpr int kWindow = 256;
    const std::vector<double> env = Envelope(samples, kWindow);
    // Rises of the level mark where sounds start.
    std::vector<double> onset(env.size(), 0);
    for (std::size_t i = 1; i < env.size(); ++i)
        onset[i] = std::max(0.0, env[i] - env[i - 1]);
    // Without the mean removed, every distance would seem to repeat, since the rises are never
    // negative.
    const double mean = std::accumulate(onset.begin(), onset.end(), 0.0) / onset.size();
    for (double& o : onset)
        o -= mean;
    // This is the correlation at distance zero, so dividing by it makes a perfect repeat read as
    // 1.
    const double energy = std::inner_product(onset.begin(), onset.end(), onset.begin(), 0.0);
    const double hop = static_cast<double>(kWindow) / rate;
    Periodicity best;
    // Distances are whole windows, rounded down. At 48000 Hz a window is about 5.3 ms, so 0.25 s
    // to 1 s becomes 46 to 187 windows.
    for (auto lag = static_cast<std::size_t>(lo / hop); lag <= static_cast<std::size_t>(hi / hop);
         ++lag) {
        if (lag == 0 || lag >= onset.size()) continue;
        double c = 0;
        for (std::size_t i = 0; i + lag < onset.size(); ++i)
            c += onset[i] * onset[i + lag];
        const double strength = energy > 0 ? c / energy : 0;
        // Only a positive correlation can win, and on a tie the shorter period stays. If none is
        // positive, both fields remain 0.
        if (strength > best.strength) best = {static_cast<double>(lag) * hop, strength};
    }
    return best;
}

// The channel is 0 or 1, the place of its first sample; the step of 2 then passes over the other
// channel.
std::vector<float> Channel(std::span<const float> interleaved, int channel) {
    std::vector<float> out;
    out.reserve(interleaved.size() / 2);
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += 2)
        out.push_back(interleaved[i]);
    return out;
}

}  // namespace testing_support
