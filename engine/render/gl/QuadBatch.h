#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Vector3.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// How a vertex's fragment is coloured.
enum class Fill : std::uint8_t {
    Plain = 0,     // the vertex colour
    Sprite = 1,    // the sprite texture times the colour
    Glyph = 2,     // the font's distance field as coverage
    Particle = 3,  // a soft round dot
    Shadow = 4,    // a soft dark disc
};

struct BatchVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t fill, weight, unused0, unused1;
};

// Triangles of coloured, textured and text vertices, gathered and drawn in as few calls as the
// textures allow: everything but a change of sprite texture goes into the same draw. Used for
// the interface in pixels and for world labels, particles and shadows in world space.
class QuadBatch {
  public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    struct Fog {
        bool on;
        Color color;
        float start, end;
        Vector3 camera;
    };
    void Begin(const Matrix4& viewProjection, GLuint font) {
        Begin(viewProjection, font, Fog{false, {}, 0, 1, {}});
    }
    void Begin(const Matrix4& viewProjection, GLuint font, const Fog& fog);
    // Flushes first when another sprite texture is bound.
    void UseSprite(GLuint texture);
    void Add(const BatchVertex& a, const BatchVertex& b, const BatchVertex& c);
    // Corners counter-clockwise from the lower left.
    void AddQuad(const Vector3 (&corners)[4], float u0, float v0, float u1, float v1, Color color,
                 Fill fill, float weight = 0);
    void Flush();
    // Draw calls made since the counter was last reset.
    int drawCalls() const { return drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

    static BatchVertex Vertex(Vector3 p, float u, float v, Color c, Fill fill, float weight = 0);

  private:
    Program program_;
    GLuint vao_ = 0, vbo_ = 0;
    GLint viewProjection_ = -1, fogOn_ = -1, fogColor_ = -1, fogRange_ = -1, camera_ = -1;
    std::vector<BatchVertex> vertices_;
    GLuint sprite_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::gl
