/*
 * Draws the frame's colour through one 3 x 3 matrix and a contrast, both worked out from the
 * settings by ColorGradingTransform. It binds no target of its own, so the result goes to
 * whichever framebuffer is bound when Draw is called.
 */
#include "engine/render/post/ColorGradingPass.h"

#include "engine/render/post/ActiveEffect.h"
#include "engine/render/post/ColorGradingTransform.h"

namespace engine::post {
namespace {

// Contrast pivots on 0.5: at 1.5, 0.7 becomes 0.8, and 0.1 becomes -0.1, which is cut to 0. Values
// above 1 are kept.
constexpr const char* kFragment = R"(
in vec2 vUv;
uniform sampler2D uColour;
uniform mat3 uGrade;
uniform float uContrast;
out vec4 fragColor;
void main() {
    vec3 c = uGrade * texture(uColour, vUv).rgb;
    fragColor = vec4(max((c - 0.5) * uContrast + 0.5, 0.0), 1.0);
}
)";

}  // namespace

ColorGradingPass::ColorGradingPass()
    : program_("colour grading", kFullScreenVertexShader, kFragment) {}

bool ColorGradingPass::active() const {
    const ColorGradingSettings* settings = ActiveEffect<ColorGradingSettings>();
    return settings && !ColorGradingTransform::From(*settings).IsIdentity();
}

// Without settings the default transform is the identity, so the frame's non-negative colours are
// copied as they are.
void ColorGradingPass::Draw(const PostFrame& frame) {
    const ColorGradingSettings* settings = ActiveEffect<ColorGradingSettings>();
    const ColorGradingTransform grade =
        settings ? ColorGradingTransform::From(*settings) : ColorGradingTransform{};
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frame.colour);
    glUniform1i(program_.Uniform("uColour"), 0);
    // The matrix is kept by rows; GL takes it transposed.
    glUniformMatrix3fv(program_.Uniform("uGrade"), 1, GL_TRUE, grade.matrix.data());
    glUniform1f(program_.Uniform("uContrast"), grade.contrast);
    DrawFullScreen();
}

}  // namespace engine::post
