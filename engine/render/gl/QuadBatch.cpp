/*
 * Collects coloured triangles in memory and draws them with one shader, in the order they were
 * added. Begin sets the transform, fog and font and drops anything still queued; Flush must end
 * the sequence, or the last triangles are not drawn. The fill kind travels in each vertex, so
 * shapes, glyphs and shadows can share a draw call, and only a change of sprite texture forces a
 * new one.
 */
#include "engine/render/gl/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// The fill byte arrives normalised, so 3 comes in as 3/255; scaling by 255 and adding 0.5 before
// the cut to int recovers 3 despite rounding. It is passed flat because a kind must not be
// interpolated.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
out float vWeight;
out float vDistance;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
    vFill = int(aParams.x * 255.0 + 0.5);
    vWeight = aParams.y;
    vDistance = length(aPosition - uCamera);
}
)";

// A fill with no branch here keeps the plain vertex colour. For glyphs, fwidth ties the soft edge
// to the size on screen, with 0.01 as its least width. Fills 3 and 4 fade outwards from the middle
// of the quad, so they need texture coordinates from 0 to 1.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
in float vWeight;
in float vDistance;
uniform sampler2D uSprite;
uniform sampler2D uFont;
uniform int uFogOn;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vFill == 1) {
        c *= texture(uSprite, vUv);
    } else if (vFill == 2) {
        float d = texture(uFont, vUv).r;
        float edge = 0.5 - vWeight * 0.25;
        float w = max(fwidth(d) * 0.75, 0.01);
        c.a *= smoothstep(edge - w, edge + w, d);
    } else if (vFill == 3) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= clamp(1.0 - r, 0.0, 1.0) * 1.6;
    } else if (vFill == 4) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= smoothstep(1.0, 0.35, r);
    }
    if (uFogOn == 1) {
        float f = clamp((uFogRange.y - vDistance) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        c.rgb = mix(uFogColor.rgb, c.rgb, f);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Out-of-range values are clamped before scaling: 1.7 gives 255, and 0.5 gives lround(127.5) =
// 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

QuadBatch::QuadBatch() : program_("the interface", kVertex, kFragment) {
    viewProjection_ = program_.Uniform("uViewProjection");
    fogOn_ = program_.Uniform("uFogOn");
    fogColor_ = program_.Uniform("uFogColor");
    fogRange_ = program_.Uniform("uFogRange");
    camera_ = program_.Uniform("uCamera");
    // Sampler units are stored in the program, so setting them once is enough, but it must be in
    // use first.
    program_.Use();
    glUniform1i(program_.Uniform("uSprite"), 0);
    glUniform1i(program_.Uniform("uFont"), 1);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The offsets below follow BatchVertex: 12 bytes of position, 8 of texture coordinates, 4 of
    // colour, then the parameters at 24. A change to that struct must be matched here.
    constexpr GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(20));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(24));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

BatchVertex QuadBatch::Vertex(Vector3 p, float u, float v, Color c, Fill fill, float weight) {
    return {p.x,          p.y,       p.z,       u,         v,
            Byte(c.r),    Byte(c.g), Byte(c.b), Byte(c.a), static_cast<std::uint8_t>(fill),
            Byte(weight), 0,         0};
}

void QuadBatch::Begin(const Matrix4& viewProjection, GLuint font, const Fog& fog) {
    vertices_.clear();
    sprite_ = 0;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.data());
    glUniform1i(fogOn_, fog.on ? 1 : 0);
    glUniform4f(fogColor_, fog.color.r, fog.color.g, fog.color.b, 1);
    glUniform2f(fogRange_, fog.start, fog.end);
    glUniform3f(camera_, fog.camera.x, fog.camera.y, fog.camera.z);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font);
    // Unit 0 becomes active again so that a later texture bind does not replace the font on unit
    // 1.
    glActiveTexture(GL_TEXTURE0);
}

void QuadBatch::UseSprite(GLuint texture) {
    if (texture == sprite_) return;
    // Queued triangles are drawn with the sprite set at flush time, so they must go out before it
    // changes.
    Flush();
    sprite_ = texture;
}

void QuadBatch::Add(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void QuadBatch::AddQuad(const Vector3 (&corners)[4], float u0, float v0, float u1, float v1,
                        Color color, Fill fill, float weight) {
    const BatchVertex a = Vertex(corners[0], u0, v0, color, fill, weight);
    const BatchVertex b = Vertex(corners[1], u1, v0, color, fill, weight);
    const BatchVertex c = Vertex(corners[2], u1, v1, color, fill, weight);
    const BatchVertex d = Vertex(corners[3], u0, v1, color, fill, weight);
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must be given in
    // order around the quad.
    Add(a, b, c);
    Add(a, c, d);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    // Program, texture and buffers are bound again because other drawing may have changed them
    // since Begin.
    program_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sprite_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine::gl
