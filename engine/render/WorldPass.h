#pragma once

#include <vector>

#include "engine/core/Matrix4.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/QuadBatch.h"

namespace engine {

class Camera;
class FontAtlas;
class RenderSettings;

// The world as the main camera sees it: the sky or the background colour, every enabled mesh
// lit by the one light and the ambient light, then, blended over them, the blob shadows, the
// particles and the world labels, all under the scene's fog. Draws into the bound target.
class WorldPass {
  public:
    WorldPass();

    // What the camera's projection was, for the passes after it.
    struct View {
        Matrix4 projection;
        float nearClip = 0.3f, farClip = 1000, fieldOfView = 60, aspect = 1;
    };
    View Draw(const Camera* camera, const RenderSettings& settings, int width, int height,
              gl::QuadBatch& batch, const FontAtlas& font, GLuint fontTexture);
    int drawCalls() const { return drawCalls_; }

  private:
    void DrawSky(const Camera& camera, const RenderSettings& settings, float aspect);
    void DrawMeshes(const Matrix4& viewProjection, const RenderSettings& settings, Vector3 eye);
    void AddShadows(gl::QuadBatch& batch);
    void AddLabels(gl::QuadBatch& batch, const FontAtlas& font, Vector3 right, Vector3 up);

    gl::Program meshes_;
    gl::Program sky_;
    gl::ShapeBuffers shapes_;
    std::vector<float> instances_[gl::ShapeBuffers::kShapeCount];
    std::vector<PlacedGlyph> glyphs_;
    GLuint emptyVertexArray_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
