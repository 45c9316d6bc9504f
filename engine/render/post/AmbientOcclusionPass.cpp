#include "engine/render/post/AmbientOcclusionPass.h"

#include <algorithm>

#include "engine/render/post/ActiveEffect.h"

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

constexpr const char* kMeasure = R"(
in vec2 vUv;
uniform vec2 uPixel;       // one pixel of the full-size frame, in uv
uniform float uRadius;     // world units sampled around the pixel
uniform float uRange;      // how far away a blocker still counts
uniform float uPixelsAtOne;  // pixels a world unit covers one unit ahead of the camera
uniform float uIntensity;
out vec4 fragColor;
const int kSamples = 12;
void main() {
    float d = texture(uDepth, vUv).r;
    if (d >= 1.0) { fragColor = vec4(1.0, 1e4, 0.0, 1.0); return; }
    vec3 p = ViewPosition(vUv);
    // The facing from the neighbours on the same surface: of the two on each side, the one
    // nearer in depth, so an edge does not tilt it.
    vec3 l = ViewPosition(vUv - vec2(uPixel.x, 0.0)), r = ViewPosition(vUv + vec2(uPixel.x, 0.0));
    vec3 b = ViewPosition(vUv - vec2(0.0, uPixel.y)), t = ViewPosition(vUv + vec2(0.0, uPixel.y));
    vec3 dx = abs(r.z - p.z) < abs(p.z - l.z) ? r - p : p - l;
    vec3 dy = abs(t.z - p.z) < abs(p.z - b.z) ? t - p : p - b;
    vec3 n = normalize(cross(dx, dy));
    if (dot(n, p) > 0.0) n = -n;
    float reach = clamp(uRadius * uPixelsAtOne / p.z, 2.0, 80.0);
    // A turn of the sampling spiral per pixel; the smoothing later hides the pattern.
    float turn = 6.2831853 * fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float blocked = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        float share = (float(i) + 0.5) / float(kSamples);
        float angle = float(i) * 2.3999632 + turn;
        vec2 uv = vUv + vec2(cos(angle), sin(angle)) * (reach * sqrt(share)) * uPixel;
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

constexpr const char* kApply = R"(
in vec2 vUv;
uniform sampler2D uColour;
uniform sampler2D uOcclusion;
uniform vec2 uTexel;  // one texel of the half-size occlusion
out vec4 fragColor;
void main() {
    vec3 c = texture(uColour, vUv).rgb;
    float d = texture(uDepth, vUv).r;
    if (d >= 1.0) { fragColor = vec4(c, 1.0); return; }
    float z = ViewZ(d);
    // Four bilinear taps half a texel off each diagonal cover the 3 x 3 texels around.
    float sum = 0.0, weight = 1e-3;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2((i & 1) == 0 ? -0.5 : 0.5, (i & 2) == 0 ? -0.5 : 0.5) * uTexel;
        vec2 s = texture(uOcclusion, vUv + o).rg;
        // Only taps on the same surface: a nearer or farther one belongs to something else.
        float w = max(0.0, 1.0 - abs(s.g - z) / (0.04 * z + 0.05));
        sum += s.r * w;
        weight += w;
    }
    sum += 1e-3 * texture(uOcclusion, vUv).r;
    fragColor = vec4(c * (sum / weight), 1.0);
}
)";

std::string WithViewSpace(const char* main) {
    return std::string(kViewSpace) + main;
}

struct Occlusion {
    float intensity, thickness, radius;
};

Occlusion Read(const AmbientOcclusionSettings& s) {
    using S = AmbientOcclusionSettings;
    return {Setting(s.intensity, S::kIntensity, 0, 4),
            Setting(s.thicknessModifier, S::kThicknessModifier, 1, 10),
            Setting(s.radius, S::kRadius, 0.01f, 20)};
}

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
      apply_("ambient occlusion's apply", kFullScreenVertexShader, WithViewSpace(kApply)) {}

bool AmbientOcclusionPass::active() const {
    const AmbientOcclusionSettings* settings = ActiveEffect<AmbientOcclusionSettings>();
    return settings && Read(*settings).intensity > 0;
}

void AmbientOcclusionPass::Draw(const PostFrame& frame) {
    const AmbientOcclusionSettings* settings = ActiveEffect<AmbientOcclusionSettings>();
    const Occlusion ao = settings ? Read(*settings) : Occlusion{0, 1, 1};
    GLint handed = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &handed);
    glGetIntegerv(GL_VIEWPORT, viewport);

    occlusion_.Resize(std::max(frame.width / 2, 1), std::max(frame.height / 2, 1));
    occlusion_.Bind();
    measure_.Use();
    SetViewSpace(measure_, frame);
    glUniform2f(measure_.Uniform("uPixel"), 1.0f / static_cast<float>(frame.width),
                1.0f / static_cast<float>(frame.height));
    glUniform1f(measure_.Uniform("uRadius"), ao.radius);
    glUniform1f(measure_.Uniform("uRange"), 2 * ao.radius * ao.thickness);
    glUniform1f(measure_.Uniform("uPixelsAtOne"),
                0.5f * static_cast<float>(frame.height) * frame.projection.at(1, 1));
    glUniform1f(measure_.Uniform("uIntensity"), ao.intensity);
    DrawFullScreen();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(handed));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    apply_.Use();
    SetViewSpace(apply_, frame);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.colour);
    glUniform1i(apply_.Uniform("uColour"), 1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, occlusion_.colour());
    glUniform1i(apply_.Uniform("uOcclusion"), 2);
    glUniform2f(apply_.Uniform("uTexel"), 1.0f / static_cast<float>(occlusion_.width()),
                1.0f / static_cast<float>(occlusion_.height()));
    DrawFullScreen();
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::post
