/*
 * Darkens the frame where nearby depths block a pixel's surroundings, in three full-screen draws.
 * The first turns frame.depth into a lit share and a distance in measured_, the second smooths
 * that into smoothed_, and the third multiplies the frame's colour by it into the handed target.
 * Both of the pass's own targets are half the frame's size and carry the distance in green, so the
 * smoothing can tell surfaces apart. Settings are read afresh for each draw, through the same Read
 * that active() uses.
 */
#include "engine/render/post/AmbientOcclusionPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/post/ActiveEffect.h"
#include "engine/render/post/HandedTarget.h"

namespace engine::post {
namespace {

// The camera's distance along its axis for a depth-buffer value, and the place in the
// camera's axes (x right, y up, z ahead) of the pixel at uv.
constexpr const char* kViewSpace = R"(
uniform sampler2D uDepth;
uniform vec2 uClip;   // near, far
uniform vec2 uSpread; // 1 / projection[0][0], 1 / projection[1][1]
float ViewZ(float d) {
    float ndc = d * 2.0 - 1.0;
    return 2.0 * uClip.x * uClip.y / ((uClip.y + uClip.x) - ndc * (uClip.y - uClip.x));
}
vec3 ViewPosition(vec2 uv) {
    float z = ViewZ(texture(uDepth, uv).r);
    return vec3((uv * 2.0 - 1.0) * uSpread * z, z);
}
)";

// Writes the lit share in red and the distance in green. The reach shrinks with distance: radius
// 0.5 with uPixelsAtOne 1080 gives 54 full-size pixels at 10 units. A sample counts by how far it
// rises above the surface, less 0.1 so that nearly flat neighbours add nothing, and fades out at
// uRange. With intensity 1 and twelve samples adding 0.25 each, blocked is 3 and the lit share 1 -
// 2 x 3 / 12 = 0.5. The sky's distance of 1e4 keeps it from blending with near surfaces when
// smoothed.
constexpr const char* kMeasure = R"(
in vec2 vUv;
uniform vec2 uPixel;       // one pixel of the full-size frame, in uv
uniform float uRadius;     // world units sampled around the pixel
uniform float uRange;      // how far away a blocker still counts
uniform float uPixelsAtOne;  // pixels a world unit covers one unit ahead of the camera
uniform float uIntensity;
uniform vec2 uSpiral[12];  // the sample offsets, out to 1
out vec4 fragColor;
const int kSamples = 12;
void main() {
    vec3 p = ViewPosition(vUv);
    // The facing from how the place changes to the neighbouring pixels (taken before any
    // pixel leaves, as derivatives need the whole block of four).
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    if (texture(uDepth, vUv).r >= 1.0) { fragColor = vec4(1.0, 1e4, 0.0, 1.0); return; }
    float reach = clamp(uRadius * uPixelsAtOne / p.z, 2.0, 80.0);
    // A turn of the sampling spiral per pixel; the smoothing later hides the pattern.
    float turn = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    mat2 spin = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * reach;
    float blocked = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        vec2 uv = vUv + (spin * uSpiral[i]) * uPixel;
        vec3 v = ViewPosition(clamp(uv, vec2(0.0), vec2(1.0))) - p;
        float len = length(v);
        float facing = dot(v, n) / max(len, 1e-4);
        float near = clamp(1.0 - len / uRange, 0.0, 1.0);
        blocked += max(facing - 0.1, 0.0) * near;
    }
    float lit = clamp(1.0 - 2.0 * uIntensity * blocked / float(kSamples), 0.0, 1.0);
    fragColor = vec4(lit, p.z, 0.0, 1.0);
}
)";

// Smoothing at half size, across neighbours at the same depth only: a nearer or farther one
// belongs to something else.
constexpr const char* kSmooth = R"(
in vec2 vUv;
uniform sampler2D uOcclusion;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    vec2 own = texture(uOcclusion, vUv).rg;
    float sum = own.r, weight = 1.0;
    const vec2 kAround[4] = vec2[4](vec2(-1.0, 0.0), vec2(1.0, 0.0), vec2(0.0, -1.0), vec2(0.0, 1.0));
    for (int i = 0; i < 4; ++i) {
        vec2 s = texture(uOcclusion, vUv + kAround[i] * uTexel).rg;
        float w = max(0.0, 1.0 - abs(s.g - own.g) / (0.04 * own.g + 0.05));
        sum += s.r * w;
        weight += w;
    }
    fragColor = vec4(sum / weight, own.g, 0.0, 1.0);
}
)";

// The sky was measured as fully lit, so the frame needs no depth here.
constexpr const char* kApply = R"(
in vec2 vUv;
uniform sampler2D uColour;
uniform sampler2D uOcclusion;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uColour, vUv).rgb * texture(uOcclusion, vUv).r, 1.0);
}
)";

// The helpers go first because GLSL needs a function declared before it is called.
std::string WithViewSpace(const char* main) {
    return std::string(kViewSpace) + main;
}

// Twelve points on a golden-angle spiral, each covering an equal share of the unit disc.
std::array<float, 24> Spiral() {
    std::array<float, 24> points{};
    for (std::size_t i = 0; i < 12; ++i) {
        // The square root spreads the points evenly by area instead of crowding the centre: the
        // radii run from about 0.20 to 0.98.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / 12);
        const float a = static_cast<float>(i) * 2.3999632f;
        points[2 * i] = r * std::cos(a);
        points[2 * i + 1] = r * std::sin(a);
    }
    return points;
}

struct Occlusion {
    float intensity, thickness, radius;
};

// Finite settings are clamped, radius to at least 0.01 and thickness to at least 1, so the range
// the shader divides by cannot fall to zero through them.
Occlusion Read(const AmbientOcclusionSettings& s) {
    using S = AmbientOcclusionSettings;
    return {Setting(s.intensity, S::kIntensity, 0, 4),
            Setting(s.thicknessModifier, S::kThicknessModifier, 1, 10),
            Setting(s.radius, S::kRadius, 0.01f, 20)};
}

// The program must already be in use, as glUniform calls write to the current one. uSpread undoes
// the projection's scale: with a 90 degree vertical field at(1, 1) is 1, so the frame's top edge
// lies z units up at distance z.
void SetViewSpace(const gl::Program& program, const PostFrame& frame) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.depth);
    glUniform1i(program.Uniform("uDepth"), 0);
    glUniform2f(program.Uniform("uClip"), frame.nearClip, frame.farClip);
    glUniform2f(program.Uniform("uSpread"), 1 / frame.projection.at(0, 0),
                1 / frame.projection.at(1, 1));
}

}  // namespace

AmbientOcclusionPass::AmbientOcclusionPass()
    : measure_("ambient occlusion", kFullScreenVertexShader, WithViewSpace(kMeasure)),
      smooth_("ambient occlusion's smoothing", kFullScreenVertexShader, kSmooth),
      apply_("ambient occlusion's apply", kFullScreenVertexShader, kApply) {}

// Zero intensity would leave the frame as it was, so the three draws are skipped.
bool AmbientOcclusionPass::active() const {
    const AmbientOcclusionSettings* settings = ActiveEffect<AmbientOcclusionSettings>();
    return settings && Read(*settings).intensity > 0;
}

void AmbientOcclusionPass::Draw(const PostFrame& frame) {
    const AmbientOcclusionSettings* settings = ActiveEffect<AmbientOcclusionSettings>();
    // Without settings the zero intensity makes every pixel fully lit, so Draw still hands on the
    // frame; the ones keep the radius and range above zero.
    const Occlusion ao = settings ? Read(*settings) : Occlusion{0, 1, 1};
    const HandedTarget handed;

    // A frame one pixel wide would otherwise halve to 0, a size no framebuffer can be complete at.
    const int w = std::max(frame.width / 2, 1), h = std::max(frame.height / 2, 1);
    measured_.Resize(w, h);
    // Both targets are sized before either is bound, since Resize can leave its own framebuffer
    // bound.
    smoothed_.Resize(w, h);
    measured_.Bind();
    measure_.Use();
    SetViewSpace(measure_, frame);
    // Full-size pixels, though the target is half size: the shader's reach is counted in them.
    glUniform2f(measure_.Uniform("uPixel"), 1.0f / static_cast<float>(frame.width),
                1.0f / static_cast<float>(frame.height));
    glUniform1f(measure_.Uniform("uRadius"), ao.radius);
    // With radius 0.5 and thickness 1 the range is 1 unit, so a blocker 0.5 away counts half.
    glUniform1f(measure_.Uniform("uRange"), 2 * ao.radius * ao.thickness);
    // Half the height times the projection's vertical scale: 1080 rows and a scale of 2 give 1080
    // pixels per unit at distance 1.
    glUniform1f(measure_.Uniform("uPixelsAtOne"),
                0.5f * static_cast<float>(frame.height) * frame.projection.at(1, 1));
    glUniform1f(measure_.Uniform("uIntensity"), ao.intensity);
    static const std::array<float, 24> spiral = Spiral();
    glUniform2fv(measure_.Uniform("uSpiral"), 12, spiral.data());
    DrawFullScreen();

    // A second target is needed because reading a texture while drawing into it is undefined.
    smoothed_.Bind();
    smooth_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, measured_.colour());
    glUniform1i(smooth_.Uniform("uOcclusion"), 0);
    glUniform2f(smooth_.Uniform("uTexel"), 1.0f / static_cast<float>(w),
                1.0f / static_cast<float>(h));
    DrawFullScreen();

    handed.Bind();
    apply_.Use();
    // Unit 1 is filled first so that unit 0 is the active one when the pass ends.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.colour);
    glUniform1i(apply_.Uniform("uColour"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, smoothed_.colour());
    glUniform1i(apply_.Uniform("uOcclusion"), 0);
    DrawFullScreen();
}

}  // namespace engine::post
