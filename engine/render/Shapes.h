#pragma once

#include <epoxy/gl.h>

#include <array>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine::gl {

// A vertex of a unit shape: where it is and which way its surface faces.
struct ShapeVertex {
    float position[3];
    float normal[3];
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    std::vector<unsigned short> indices;  // triangles, counter-clockwise seen from outside
};

// The unit shapes of MeshShape, built on the CPU.
ShapeMesh BuildShape(MeshShape shape);

// The unit shapes in GPU buffers, each drawn many times at once from a per-instance buffer of
// model matrices and colours (attributes 2 to 6).
class ShapeBuffers {
  public:
    static constexpr int kShapeCount = 4;
    // Floats per instance: a 4 x 4 model matrix, then a colour.
    static constexpr int kInstanceFloats = 20;

    ShapeBuffers();
    ~ShapeBuffers();
    ShapeBuffers(const ShapeBuffers&) = delete;
    ShapeBuffers& operator=(const ShapeBuffers&) = delete;

    // Draws count instances of the shape; instances holds kInstanceFloats floats each.
    void Draw(MeshShape shape, const std::vector<float>& instances, int count);

  private:
    struct Buffers {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    std::array<Buffers, kShapeCount> shapes_;
};

}  // namespace engine::gl
