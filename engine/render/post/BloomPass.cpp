/*
 * Adds a blurred glow of the frame's bright parts to the frame. Draw filters the bright part into
 * levels_[0], shrinks it level by level, then adds each level into the next larger one, so
 * levels_[0] ends up holding the sum that the combine step reads. The number of levels follows the
 * frame's size and can be zero, in which case the frame is only copied. The order matters: the way
 * up adds onto what the way down left in each level.
 */
#include "engine/render/post/BloomPass.h"

#include <algorithm>

#include "engine/render/post/ActiveEffect.h"
#include "engine/render/post/HandedTarget.h"

namespace engine::post {
namespace {

// Four bilinear taps a texel off each diagonal: the average of the 4 × 4 source texels under a
// target texel of half the size, which keeps thin bright lines from flickering.
constexpr const char* kBox = R"(
vec3 Box(sampler2D source, vec2 uv, vec2 texel) {
    vec4 o = texel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return 0.25 * (texture(source, uv + o.xy).rgb + texture(source, uv + o.zy).rgb +
                   texture(source, uv + o.xw).rgb + texture(source, uv + o.zw).rgb);
}
)";

// A 3 × 3 tent over the smaller copy, so the glow grows back smoothly instead of in blocks.
constexpr const char* kTent = R"(
vec3 Tent(sampler2D source, vec2 uv, vec2 texel) {
    vec4 o = texel.xyxy * vec4(1.0, 1.0, -1.0, 0.0);
    vec3 s = texture(source, uv - o.xy).rgb;
    s += texture(source, uv - o.wy).rgb * 2.0;
    s += texture(source, uv - o.zy).rgb;
    s += texture(source, uv + o.zw).rgb * 2.0;
    s += texture(source, uv).rgb * 4.0;
    s += texture(source, uv + o.xw).rgb * 2.0;
    s += texture(source, uv + o.zy).rgb;
    s += texture(source, uv + o.wy).rgb * 2.0;
    s += texture(source, uv + o.xy).rgb;
    return s / 16.0;
}
)";

// The knee replaces the hard cut at the threshold with a curve. Threshold 1 and knee 0.5 give
// uKnee = (0.5, 1, 0.5): brightness 0.5 keeps nothing, 1 keeps 0.125, and at 1.5 the curve gives
// 0.5, just what brightness minus threshold gives, so the two join without a step. All channels
// are scaled by one factor, which holds the hue.
constexpr const char* kPrefilter = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec3 uKnee;  // threshold - knee, 2 x knee, 1 / (4 x knee)
out vec4 fragColor;
void main() {
    // At the corner of four frame pixels one filtered read is their average. A single
    // overbright pixel (a specular glint) must not bloom into a square.
    vec3 c = min(texture(uSource, vUv).rgb, vec3(32.0));
    float bright = max(c.r, max(c.g, c.b));
    float soft = clamp(bright - uKnee.x, 0.0, uKnee.y);
    soft = soft * soft * uKnee.z;
    float kept = max(soft, bright - uThreshold) / max(bright, 1e-4);
    fragColor = vec4(c * kept, 1.0);
}
)";

// One copy from the next larger or smaller one through a filter (Box or Tent).
std::string Resample(const char* filter) {
    // The filter's name is pasted in as a call, so "Box" gives vec4(Box(uSource, vUv, uTexel),
    // 1.0); it must name a helper with those three parameters.
    return std::string(R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    fragColor = vec4()") +
           filter + R"((uSource, vUv, uTexel), 1.0);
}
)";
}

// uIntensity arrives already divided by the number of levels: intensity 3 over 6 levels adds the
// sum times 0.5.
constexpr const char* kCombine = R"(
in vec2 vUv;
uniform sampler2D uColour;
uniform sampler2D uSource;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    // The copies were already spread by the tent on the way up; one filtered read is enough
    // here, the one step that runs for every pixel of the frame.
    vec3 glow = texture(uSource, vUv).rgb;
    fragColor = vec4(texture(uColour, vUv).rgb + glow * uIntensity, 1.0);
}
)";

// Every program gets both filters, even those that call neither; GLSL allows unused functions.
std::string WithHelpers(const std::string& main) {
    return std::string(kBox) + kTent + main;
}

struct Bloom {
    float intensity, threshold, softKnee;
};

Bloom Read(const BloomSettings& s) {
    return {Setting(s.intensity, BloomSettings::kIntensity, 0, 20),
            Setting(s.threshold, BloomSettings::kThreshold, 0, 10),
            Setting(s.softKnee, BloomSettings::kSoftKnee, 0, 1)};
}

}  // namespace

BloomPass::BloomPass()
    : prefilter_("bloom's bright part", kFullScreenVertexShader, WithHelpers(kPrefilter)),
      down_("bloom's downsampling", kFullScreenVertexShader, WithHelpers(Resample("Box"))),
      up_("bloom's upsampling", kFullScreenVertexShader, WithHelpers(Resample("Tent"))),
      combine_("bloom's combine", kFullScreenVertexShader, WithHelpers(kCombine)) {}

bool BloomPass::active() const {
    const BloomSettings* settings = ActiveEffect<BloomSettings>();
    return settings && Read(*settings).intensity > 0;
}

// Returns how many levels this frame uses; those past the count may hold an older size and must
// not be read. A 1920 x 1080 frame gets 960 x 540 down to 30 x 16, six levels; a frame with a side
// under 8 gets none.
int BloomPass::SizeLevels(int width, int height) {
    int count = 0;
    int w = width / 2, h = height / 2;
    while (count < kMaxLevels && std::min(w, h) >= 4) {
        auto& level = levels_[static_cast<std::size_t>(count)];
        // Targets are made on first need and kept, and Resize does nothing while the size stays
        // the same.
        if (!level) level = std::make_unique<gl::RenderTarget>(GL_RGBA16F, false);
        level->Resize(w, h);
        ++count;
        w /= 2;
        h /= 2;
    }
    return count;
}

// The program must be in use already. The size is the source's, not the target's, because the
// filters step in source texels. Leaves unit 0 active.
void BloomPass::Sample(const gl::Program& program, GLuint source, int sourceWidth,
                       int sourceHeight) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(program.Uniform("uSource"), 0);
    glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(sourceWidth),
                1.0f / static_cast<float>(sourceHeight));
}

void BloomPass::Draw(const PostFrame& frame) {
    const BloomSettings* settings = ActiveEffect<BloomSettings>();
    // Zero intensity without settings means the combine step still hands on the frame, with no
    // glow.
    const Bloom bloom = settings ? Read(*settings) : Bloom{0, 1, 0.5f};
    const HandedTarget handed;

    // Sizing comes before the first Bind, since a resized level leaves its own framebuffer bound.
    const int count = SizeLevels(frame.width, frame.height);
    if (count > 0) {
        const gl::RenderTarget& first = *levels_[0];
        first.Bind();
        prefilter_.Use();
        Sample(prefilter_, frame.colour, frame.width, frame.height);
        // A threshold or soft knee of 0 would make the knee 0 and the division below infinite; the
        // tiny floor acts as a hard cut instead.
        const float knee = std::max(bloom.threshold * bloom.softKnee, 1e-5f);
        glUniform1f(prefilter_.Uniform("uThreshold"), bloom.threshold);
        glUniform3f(prefilter_.Uniform("uKnee"), bloom.threshold - knee, knee * 2, 0.25f / knee);
        DrawFullScreen();

        down_.Use();
        for (int i = 1; i < count; ++i) {
            const gl::RenderTarget& from = *levels_[static_cast<std::size_t>(i - 1)];
            levels_[static_cast<std::size_t>(i)]->Bind();
            Sample(down_, from.colour(), from.width(), from.height());
            DrawFullScreen();
        }
        // Each copy gets the blurred copy below it added: the glow of every width, summed.
        up_.Use();
        // One plus one blending keeps what the way down drew in the target and adds the filtered
        // smaller level to it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // Goes from the second smallest level to the largest, so each source already holds
        // everything below it. With a single level the loop does not run.
        for (int i = count - 2; i >= 0; --i) {
            const gl::RenderTarget& from = *levels_[static_cast<std::size_t>(i + 1)];
            levels_[static_cast<std::size_t>(i)]->Bind();
            Sample(up_, from.colour(), from.width(), from.height());
            DrawFullScreen();
        }
        // Left on, blending would add the combined frame to the handed target's old contents
        // instead of replacing them.
        glDisable(GL_BLEND);
    }

    handed.Bind();
    combine_.Use();
    // The frame goes on unit 1 because Sample takes unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.colour);
    glUniform1i(combine_.Uniform("uColour"), 1);
    if (count > 0) {
        Sample(combine_, levels_[0]->colour(), levels_[0]->width(), levels_[0]->height());
    } else {
        // The sampler still needs a texture when there are no levels; the zero intensity below
        // cancels what it reads.
        Sample(combine_, frame.colour, frame.width, frame.height);
    }
    // The copies were summed; their average keeps the intensity's meaning whatever their number.
    glUniform1f(combine_.Uniform("uIntensity"),
                count > 0 ? bloom.intensity / static_cast<float>(count) : 0.0f);
    DrawFullScreen();
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::post
