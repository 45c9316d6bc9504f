/*
 * Draws one camera's view in a fixed order: clear, sky or background colour, opaque meshes, then a
 * blended batch of blob shadows, particles and labels. Draw sets the GL state that each stage
 * relies on and computes the view-projection and camera axes they share. DrawSky and DrawMeshes
 * issue their own draw calls, while AddShadows and AddLabels add quads to the batch between its
 * Begin and Flush. The meshes write depth first, so the blended quads can be hidden behind them.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"

namespace engine {
namespace {

// Locations 2 to 5 take the four columns of an instance's model matrix and location 6 its colour,
// in the order DrawMeshes appends them. Dividing the normal by the squared column lengths and then
// multiplying by the matrix leaves one division by the scale: for a scale of 2, 1/4 * 2 = 1/2. The
// result is not of unit length, so the fragment shader normalises it.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation x scale, without shear: the rotation over the scale.
    mat3 m = mat3(model);
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(squared, vec3(1e-10)));
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// A surface facing the light gets 0.62 of the light colour, one edge-on gets 0.5 * 0.5 * 0.62 =
// 0.155, and one facing away gets only ambient light and rim. The step() keeps the highlight off
// surfaces turned from the light. The fog factor is 1 up to the start distance and 0 from the end
// distance on; the 1e-4 floor avoids a division by zero when the two are equal. Output alpha is 1,
// so the instance colour's alpha has no effect.
constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uCamera - vWorld);
    // Wrapped diffuse light: the shadowed side falls off softly instead of going flat.
    float facing = dot(n, uToLight);
    float wrapped = clamp(facing * 0.5 + 0.5, 0.0, 1.0);
    vec3 light = uAmbient + uLightColor * (wrapped * wrapped) * 0.62;
    vec3 halfway = normalize(uToLight + toEye);
    float shine = pow(max(dot(n, halfway), 0.0), 40.0) * 0.16 * step(0.0, facing);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.10;
    vec3 c = vColor.rgb * light + vec3(shine + rim);
    if (uFogOn == 1) {
        float d = length(vWorld - uCamera);
        float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, 1.0);
}
)";

// Builds the world-space ray through each pixel from the camera axes and the half-angle tangents.
// As the ray has unit length, its y is 0 at the horizon and 1 straight up. Powers below 1 make the
// colour leave the horizon quickly: at e = 0.25 the mix is already about 0.47 of the way to the
// sky colour.
constexpr const char* kSkyFragment = R"(
in vec2 vUv;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uIntensity;
out vec4 fragColor;
void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec3 ray = normalize(uForward + uRight * ndc.x * uTan.x + uUp * ndc.y * uTan.y);
    float e = ray.y;
    vec3 c = e >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(e, 0.55))
                      : mix(uHorizonColor, uGroundColor, pow(-e, 0.4));
    fragColor = vec4(c * uIntensity, 1.0);
}
)";

// The program must already be in use: glUniform3f writes to the current program, while p only
// supplies the location.
void Uniform3(const gl::Program& p, const char* name, Vector3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

void Uniform3(const gl::Program& p, const char* name, Color c) {
    glUniform3f(p.Uniform(name), c.r, c.g, c.b);
}

// The tests run left to right, so the game object is asked only for a live, enabled behaviour.
bool Drawn(const Behaviour& b) {
    return b.alive() && b.enabled() && b.gameObject()->activeInHierarchy();
}

}  // namespace

WorldPass::WorldPass()
    : meshes_("the world's meshes", kMeshVertex, kMeshFragment),
      sky_("the sky", kFullScreenVertexShader, kSkyFragment) {
    // A core-profile context needs a vertex array bound to draw. DrawSky binds this one, which has
    // no attributes enabled.
    glGenVertexArrays(1, &emptyVertexArray_);
}

WorldPass::View WorldPass::Draw(const Camera* camera, const RenderSettings& settings, int width,
                                int height, gl::QuadBatch& batch, const FontAtlas& font,
                                GLuint fontTexture) {
    drawCalls_ = 0;
    // Without a camera, or with an empty viewport, the caller gets these default values and a
    // target cleared to black.
    View view;
    // glClear obeys the scissor box, so the test goes off first; otherwise the area outside the
    // box would keep its old contents.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return view;

    const ViewportRect r = camera->rect;
    // The edges are rounded, not the sizes, so viewports that share an edge meet without a gap or
    // overlap. At a width of 101, a left half ends at lround(50.5) = 51, and a right half starting
    // at 0.5 begins at 51 too.
    const int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * width));
    const int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * height));
    const int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * width));
    const int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * height));
    if (x1 <= x0 || y1 <= y0) return view;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    view.aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    view.fieldOfView = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    // The near plane stays above zero and the far plane at least twice as far, so the depth range
    // cannot be empty or reversed: near 0.3 with far 0.1 gives far 0.6.
    view.nearClip = std::max(camera->nearClipPlane, 1e-3f);
    view.farClip = std::max(camera->farClipPlane, view.nearClip * 2);
    view.projection =
        Matrix4::Perspective(view.fieldOfView, view.aspect, view.nearClip, view.farClip);
    const Transform* eye = camera->transform();
    const Vector3 eyePosition = eye->position();
    const Quaternion eyeRotation = eye->rotation();
    const Matrix4 viewProjection = view.projection * Matrix4::View(eyePosition, eyeRotation);

    // glClear ignores the viewport, so the scissor box is what keeps the background colour inside
    // the camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // A camera that clears to the sky when there is none shows its background colour.
    if (camera->clearFlags == CameraClearFlags::SolidColor || !settings.skybox) {
        const Color c = camera->backgroundColor;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        DrawSky(*camera, settings, view.aspect);
    }
    glDisable(GL_SCISSOR_TEST);

    // DrawSky leaves the depth test off, so it has to be turned on again here, after the
    // background.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The engine's axes are left-handed (z ahead of the camera): a face seen from outside turns
    // clockwise on the screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    DrawMeshes(viewProjection, settings, eyePosition);
    // The quads that follow are drawn whichever way their corners wind.
    glDisable(GL_CULL_FACE);

    // Blended things: they test the depth of the meshes but do not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 gives
    // 0.5 + 1 * 0.5 = 1. With the colour factors it would drop to 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::QuadBatch::Fog fog{settings.fog, settings.fogColor, settings.fogStartDistance,
                           settings.fogEndDistance, eyePosition};
    // The batch's count runs on across Begin calls, so only the difference belongs to this pass.
    const int before = batch.drawCalls();
    batch.Begin(viewProjection, fontTexture, fog);
    AddShadows(batch);
    const Vector3 right = eyeRotation * Vector3::right();
    const Vector3 up = eyeRotation * Vector3::up();
    AddParticleQuads(batch, right, up);
    AddLabels(batch, font, right, up);
    // Queued quads are drawn with the state current at the flush, so this must come before depth
    // writes and blending are switched back.
    batch.Flush();
    drawCalls_ += batch.drawCalls() - before;
    // glClear leaves the depth buffer alone while depth writes are off, so the next Draw relies on
    // this to clear it.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    return view;
}

// settings.skybox must be set, since it is dereferenced at once; Draw takes this path only when it
// is.
void WorldPass::DrawSky(const Camera& camera, const RenderSettings& settings, float aspect) {
    const Material& m = *settings.skybox;
    const auto colour = [&m](const char* name, Color fallback) {
        return m.HasProperty(name) ? m.GetColor(name) : fallback;
    };
    const Quaternion rotation = camera.transform()->rotation();
    // The same clamp as in Draw keeps the sky's rays in line with the mesh projection. A field of
    // view of 60 gives tan 30° = 0.577 vertically and, at 16:9, about 1.026 horizontally.
    const float tanHalf = std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f *
                                   std::numbers::pi_v<float> / 180.0f);
    sky_.Use();
    Uniform3(sky_, "uRight", rotation * Vector3::right());
    Uniform3(sky_, "uUp", rotation * Vector3::up());
    Uniform3(sky_, "uForward", rotation * Vector3::forward());
    glUniform2f(sky_.Uniform("uTan"), tanHalf * aspect, tanHalf);
    // A missing colour falls back on one already found: top on the material's colour, horizon on
    // top, ground on a darkened horizon. A grey horizon of 0.5 gives a ground of 0.35, 0.36, 0.39.
    const Color top = colour("_TopColor", m.color);
    const Color horizon = colour("_HorizonColor", top);
    const Color below{horizon.r * 0.7f, horizon.g * 0.72f, horizon.b * 0.78f, 1};
    Uniform3(sky_, "uSkyColor", top);
    Uniform3(sky_, "uHorizonColor", horizon);
    Uniform3(sky_, "uGroundColor", colour("_GroundColor", below));
    const float intensity = m.HasProperty("_Intensity") ? m.GetFloat("_Intensity") : 1.0f;
    glUniform1f(sky_.Uniform("uIntensity"), std::max(intensity, 0.0f));
    // With the test off, depth is not written either, so the sky stays behind the meshes drawn
    // after it.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVertexArray_);
    DrawFullScreen();
    ++drawCalls_;
}

// Sorts the visible meshes into one instance list per shape, then makes one draw call for each
// shape in use, however many meshes share it. The lists are members, so clearing them lets their
// memory be reused.
void WorldPass::DrawMeshes(const Matrix4& viewProjection, const RenderSettings& settings,
                           Vector3 eye) {
    int counts[gl::ShapeBuffers::kShapeCount] = {};
    for (auto& list : instances_)
        list.clear();
    for (const MeshRenderer* mesh : Enabled<MeshRenderer>::list()) {
        if (!Drawn(*mesh)) continue;
        const Transform* t = mesh->transform();
        const Vector3 scale = t->lossyScale();
        // A zero scale makes a matrix column zero. A normal along that axis would reach the
        // fragment shader as a zero vector, which cannot be normalised.
        if (scale.x == 0 || scale.y == 0 || scale.z == 0) continue;
        const Matrix4 model = Matrix4::TRS(t->position(), t->rotation(), scale);
        // The shape's value is the list index, and the draw loop casts the index back, so the
        // values must run from 0 to kShapeCount - 1.
        const auto shape = static_cast<std::size_t>(mesh->shape);
        std::vector<float>& list = instances_[shape];
        list.insert(list.end(), model.m.begin(), model.m.end());
        const Color c = mesh->drawnColor();
        list.insert(list.end(), {c.r, c.g, c.b, c.a});
        ++counts[shape];
    }
    meshes_.Use();
    glUniformMatrix4fv(meshes_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.data());
    // The setting points the way the light travels, while the shader wants the direction towards
    // it: (0, -1, 0) becomes (0, 1, 0).
    Uniform3(meshes_, "uToLight", (Vector3{} - settings.lightDirection).normalized());
    Uniform3(meshes_, "uLightColor", settings.lightColor);
    Uniform3(meshes_, "uAmbient", settings.ambientLight);
    Uniform3(meshes_, "uCamera", eye);
    glUniform1i(meshes_.Uniform("uFogOn"), settings.fog ? 1 : 0);
    Uniform3(meshes_, "uFogColor", settings.fogColor);
    glUniform2f(meshes_.Uniform("uFogRange"), settings.fogStartDistance, settings.fogEndDistance);
    for (int s = 0; s < gl::ShapeBuffers::kShapeCount; ++s) {
        if (counts[s] == 0) continue;
        shapes_.Draw(static_cast<MeshShape>(s), instances_[s], counts[s]);
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

// Scans all enabled meshes for each shadow, so the cost grows with the product of the two. Boxes
// are measured from position and scale alone, as axis-aligned. A cube thicker than the small
// tolerance does not shadow itself, as its top lies above its own centre.
void WorldPass::AddShadows(gl::QuadBatch& batch) {
    // No shadow from this far above the surface.
    constexpr float kFadeHeight = 14;
    constexpr float kOpacity = 0.55f;
    for (const MeshRenderer* shadow : Enabled<MeshRenderer>::list()) {
        if (shadow->blobShadowRadius <= 0 || !Drawn(*shadow)) continue;
        const Vector3 p = shadow->transform()->position();
        // The highest top of a box under the object that is not above it.
        bool found = false;
        float surface = 0;
        for (const MeshRenderer* mesh : Enabled<MeshRenderer>::list()) {
            if (mesh->shape != MeshShape::Cube || !mesh->receiveShadows || !Drawn(*mesh)) continue;
            const Transform* t = mesh->transform();
            const Vector3 c = t->position();
            const Vector3 half = t->lossyScale() * 0.5f;
            const float top = c.y + std::fabs(half.y);
            if (std::fabs(p.x - c.x) > std::fabs(half.x) ||
                std::fabs(p.z - c.z) > std::fabs(half.z) || top > p.y + 0.01f) {
                continue;
            }
            if (!found || top > surface) surface = top;
            found = true;
        }
        if (!found) continue;
        const float radius = shadow->blobShadowRadius;
        // Measures the gap under a ball of this radius. With radius 0.5 and the centre 7.5 above
        // the surface, height is 7, fade 0.5, the quad's half-width 0.3875 and its opacity 0.275.
        const float height = std::max(0.0f, p.y - surface - radius);
        const float fade = std::clamp(1 - height / kFadeHeight, 0.0f, 1.0f);
        if (fade <= 0) continue;
        const float r = radius * (0.55f + 0.45f * fade);
        // The small lift keeps the quad from flickering against the box top at equal depth.
        const float y = surface + 0.03f;
        const Vector3 corners[4] = {{p.x - r, y, p.z - r},
                                    {p.x + r, y, p.z - r},
                                    {p.x + r, y, p.z + r},
                                    {p.x - r, y, p.z + r}};
        batch.AddQuad(corners, 0, 0, 1, 1, {0.05f, 0.05f, 0.1f, kOpacity * fade}, gl::Fill::Shadow);
    }
}

// Glyph rectangles are spread along the camera's right and up axes, so labels face the camera
// whatever their own rotation; the transform gives only position and vertical scale.
void WorldPass::AddLabels(gl::QuadBatch& batch, const FontAtlas& font, Vector3 right, Vector3 up) {
    for (const TextMesh* label : Enabled<TextMesh>::list()) {
        if (!Drawn(*label) || label->text().empty()) continue;
        const Transform* t = label->transform();
        // A scale of 2 with characterSize 0.5 gives 0.01. The absolute value keeps mirrored labels
        // visible, and a zero size is skipped below.
        const float unit = std::fabs(t->lossyScale().y) * label->characterSize / 100.0f;
        if (unit <= 0) continue;
        TextStyle style;
        style.size = static_cast<float>(label->fontSize);
        style.unitPixels = unit;
        style.color = label->color();
        style.richText = label->richText;
        style.wrap = false;
        switch (label->anchor) {
            case TextAnchor::UpperLeft:
                style.alignment = TextAlignment::UpperLeft;
                break;
            case TextAnchor::UpperCenter:
                style.alignment = TextAlignment::UpperCenter;
                break;
            case TextAnchor::MiddleLeft:
                style.alignment = TextAlignment::MiddleLeft;
                break;
            case TextAnchor::MiddleCenter:
                style.alignment = TextAlignment::MiddleCenter;
                break;
            case TextAnchor::LowerCenter:
                style.alignment = TextAlignment::LowerCenter;
                break;
        }
        glyphs_.clear();
        LayOutText(font, label->text(), style, Rect{}, glyphs_);
        const Vector3 origin = t->position();
        for (const PlacedGlyph& g : glyphs_) {
            const Vector3 corners[4] = {
                origin + right * g.rect.xMin() + up * g.rect.yMin(),
                origin + right * g.rect.xMax() + up * g.rect.yMin(),
                origin + right * g.rect.xMax() + up * g.rect.yMax(),
                origin + right * g.rect.xMin() + up * g.rect.yMax(),
            };
            // Weight 1 lowers the glyph shader's edge threshold from 0.5 to 0.25, which thickens
            // bold strokes.
            batch.AddQuad(corners, g.u0, g.v0, g.u1, g.v1, g.color, gl::Fill::Glyph,
                          g.bold ? 1.0f : 0.0f);
        }
    }
}

}  // namespace engine
