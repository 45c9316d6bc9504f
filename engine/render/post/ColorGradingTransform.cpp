#include "engine/render/post/ColorGradingTransform.h"

#include <cmath>
#include <numbers>

#include "engine/render/post/ActiveEffect.h"

namespace engine::post {
namespace {

using Matrix3 = std::array<float, 9>;

// Rec. 709 luma weights: what "as bright" means when saturation or white balance changes.
constexpr float kLuma[3] = {0.2126f, 0.7152f, 0.0722f};
// At the ends of their ranges, temperature and tint move a channel by this share.
constexpr float kBalanceReach = 0.3f;

Matrix3 Multiply(const Matrix3& a, const Matrix3& b) {
    Matrix3 out{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum +=
                    a[static_cast<std::size_t>(r * 3 + k)] * b[static_cast<std::size_t>(k * 3 + c)];
            out[static_cast<std::size_t>(r * 3 + c)] = sum;
        }
    }
    return out;
}

// Warm (positive temperature) lifts red over blue, magenta (positive tint) lowers green; the
// gains are scaled so that white keeps its brightness.
Matrix3 WhiteBalance(float temperature, float tint) {
    const float t = temperature / 100 * kBalanceReach;
    const float g = tint / 100 * kBalanceReach;
    float gains[3] = {1 + t, 1 - g, 1 - t};
    const float luma = gains[0] * kLuma[0] + gains[1] * kLuma[1] + gains[2] * kLuma[2];
    for (float& gain : gains)
        gain /= luma;
    return {gains[0], 0, 0, 0, gains[1], 0, 0, 0, gains[2]};
}

// A turn of the colour about the grey axis: greys stay, red goes towards green at +120°.
Matrix3 HueRotation(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(a), s = std::sin(a);
    const float k = 1 / std::sqrt(3.0f);
    const float t = (1 - c) / 3;              // (1 − cos) × k × k
    return {c + t,     t - s * k, t + s * k,  //
            t + s * k, c + t,     t - s * k,  //
            t - s * k, t + s * k, c + t};
}

// Each channel moves away from (or towards) the colour's brightness.
Matrix3 Saturation(float saturation) {
    const float s = 1 + saturation / 100;
    Matrix3 m{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m[static_cast<std::size_t>(r * 3 + c)] = (1 - s) * kLuma[c] + (r == c ? s : 0);
        }
    }
    return m;
}

}  // namespace

ColorGradingTransform ColorGradingTransform::From(const ColorGradingSettings& s) {
    using S = ColorGradingSettings;
    const float temperature = Setting(s.temperature, S::kTemperature, -100, 100);
    const float tint = Setting(s.tint, S::kTint, -100, 100);
    const float hue = Setting(s.hueShift, S::kHueShift, -180, 180);
    const float saturation = Setting(s.saturation, S::kSaturation, -100, 100);
    const float contrast = Setting(s.contrast, S::kContrast, -100, 100);
    ColorGradingTransform out;
    out.matrix = Multiply(Saturation(saturation),
                          Multiply(HueRotation(hue), WhiteBalance(temperature, tint)));
    out.contrast = 1 + contrast / 100;
    return out;
}

bool ColorGradingTransform::IsIdentity() const {
    constexpr float kNear = 1e-5f;
    for (int i = 0; i < 9; ++i) {
        const float want = i % 4 == 0 ? 1.0f : 0.0f;
        if (std::fabs(matrix[static_cast<std::size_t>(i)] - want) > kNear) return false;
    }
    return std::fabs(contrast - 1) <= kNear;
}

Color ColorGradingTransform::Apply(Color c) const {
    const float in[3] = {c.r, c.g, c.b};
    float out[3];
    for (int r = 0; r < 3; ++r) {
        const float v = matrix[static_cast<std::size_t>(r * 3)] * in[0] +
                        matrix[static_cast<std::size_t>(r * 3 + 1)] * in[1] +
                        matrix[static_cast<std::size_t>(r * 3 + 2)] * in[2];
        out[r] = std::max(0.0f, (v - 0.5f) * contrast + 0.5f);
    }
    return {out[0], out[1], out[2], c.a};
}

}  // namespace engine::post
