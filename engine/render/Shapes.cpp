/*
 * Builds the cube, sphere, capsule and quad as indexed triangles on the CPU, then uploads each
 * once into a vertex array of its own, beside an instance buffer that Draw refills. The builders
 * push vertices with their normals first and add triangles afterwards, because Triangle reads both
 * back to settle the winding. ShapeBuffers calls OpenGL when it is made, drawn and destroyed, so
 * the context must be current at all three.
 */
#include "engine/render/Shapes.h"

#include <cmath>
#include <numbers>

#include "engine/core/Vector3.h"

namespace engine::gl {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Push(ShapeMesh& mesh, Vector3 p, Vector3 n) {
    mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

Vector3 At(const ShapeMesh& mesh, unsigned short i) {
    const float* p = mesh.vertices[i].position;
    return {p[0], p[1], p[2]};
}

Vector3 NormalAt(const ShapeMesh& mesh, unsigned short i) {
    const float* n = mesh.vertices[i].normal;
    return {n[0], n[1], n[2]};
}

// Adds a triangle turned so that it is counter-clockwise seen from the side its normals face:
// the renderer culls by winding, and working that out by hand for every shape is error-prone.
void Triangle(ShapeMesh& mesh, unsigned short a, unsigned short b, unsigned short c) {
    const Vector3 face = Vector3::Cross(At(mesh, b) - At(mesh, a), At(mesh, c) - At(mesh, a));
    const Vector3 outward = NormalAt(mesh, a) + NormalAt(mesh, b) + NormalAt(mesh, c);
    // Corners (0,0,0), (1,0,0), (0,1,0) give a face of (0,0,1). If their normals are (0,0,-1), the
    // sum is (0,0,-3), the dot product is -3 and b and c change places.
    if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Joins a lattice of (columns + 1) x (rows + 1) vertices, stored row by row from first, with two
// triangles a cell. With 28 columns a row holds 29 vertices, so vertex 0 has vertex 29 next to it
// in the following row.
void Grid(ShapeMesh& mesh, unsigned short first, int columns, int rows) {
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const auto i = static_cast<unsigned short>(first + r * (columns + 1) + c);
            const auto below = static_cast<unsigned short>(i + columns + 1);
            Triangle(mesh, i, below, static_cast<unsigned short>(i + 1));
            Triangle(mesh, static_cast<unsigned short>(i + 1), below,
                     static_cast<unsigned short>(below + 1));
        }
    }
}

ShapeMesh Cube() {
    // Each face has four vertices of its own, 24 in all, since a corner shared by three faces
    // would need three normals.
    ShapeMesh mesh;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 n = axes[axis] * side;
            // u and v stay the same for both sides of an axis, so the corners run the opposite way
            // round on one of them; Triangle evens that out.
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
            const auto first = static_cast<unsigned short>(mesh.vertices.size());
            const Vector3 centre = n * 0.5f;
            Push(mesh, centre - u - v, n);
            Push(mesh, centre + u - v, n);
            Push(mesh, centre + u + v, n);
            Push(mesh, centre - u + v, n);
            Triangle(mesh, first, static_cast<unsigned short>(first + 1),
                     static_cast<unsigned short>(first + 2));
            Triangle(mesh, first, static_cast<unsigned short>(first + 2),
                     static_cast<unsigned short>(first + 3));
        }
    }
    return mesh;
}

// A sphere of radius 0.5, its middle stretched by `middle` along y (a capsule for middle > 0).
ShapeMesh Rounded(float middle) {
    ShapeMesh mesh;
    constexpr int kColumns = 28;
    constexpr int kRows = 16;  // even, so a capsule splits at the equator
    // A capsule has one more row, which doubles the equator: r 8 and r 9 both give ring 8, the
    // first moved down by half of middle and the second up. The cells between them are the
    // straight wall, from y -0.5 to 0.5 when middle is 1.
    for (int r = 0; r <= kRows + (middle > 0 ? 1 : 0); ++r) {
        const int ring = middle > 0 && r > kRows / 2 ? r - 1 : r;
        // Runs from -90 degrees at ring 0, the bottom pole, through 0 at ring 8 to 90 at ring 16.
        const float lat = kPi * static_cast<float>(ring) / kRows - kPi / 2;
        const float shift = middle > 0 ? (r <= kRows / 2 ? -middle / 2 : middle / 2) : 0;
        // The last column repeats the first, at 360 degrees instead of 0, so Grid closes the
        // surface without wrapping its indices.
        for (int c = 0; c <= kColumns; ++c) {
            const float lon = 2 * kPi * static_cast<float>(c) / kColumns;
            const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat),
                            std::cos(lat) * std::sin(lon)};
            Push(mesh, n * 0.5f + Vector3{0, shift, 0}, n);
        }
    }
    Grid(mesh, 0, kColumns, kRows + (middle > 0 ? 1 : 0));
    // The poles' degenerate triangles (all three corners on one point) are dropped.
    std::vector<unsigned short> kept;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vector3 a = At(mesh, mesh.indices[t]);
        const Vector3 b = At(mesh, mesh.indices[t + 1]);
        const Vector3 c = At(mesh, mesh.indices[t + 2]);
        // The limit is a little above 0 because the cosine at a pole is not exactly 0 in floats,
        // which leaves the corners there a hair apart.
        if (Vector3::Cross(b - a, c - a).sqrMagnitude() > 1e-12f) {
            kept.insert(kept.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
        }
    }
    mesh.indices = std::move(kept);
    return mesh;
}

ShapeMesh Quad() {
    ShapeMesh mesh;
    const Vector3 n{0, 0, -1};  // towards a camera looking down +z
    Push(mesh, {-0.5f, -0.5f, 0}, n);
    Push(mesh, {0.5f, -0.5f, 0}, n);
    Push(mesh, {0.5f, 0.5f, 0}, n);
    Push(mesh, {-0.5f, 0.5f, 0}, n);
    // Listed this way round both triangles face +z, against the normal, so Triangle stores them as
    // 0, 2, 1 and 0, 3, 2.
    Triangle(mesh, 0, 1, 2);
    Triangle(mesh, 0, 2, 3);
    return mesh;
}

}  // namespace

ShapeMesh BuildShape(MeshShape shape) {
    switch (shape) {
        case MeshShape::Cube:
            return Cube();
        case MeshShape::Sphere:
            return Rounded(0);
        case MeshShape::Capsule:
            return Rounded(1);
        case MeshShape::Quad:
            return Quad();
    }
    return Cube();
}

ShapeBuffers::ShapeBuffers() {
    // The enum's values index shapes_ here and in Draw, so a new shape needs kShapeCount raised
    // with it.
    for (int s = 0; s < kShapeCount; ++s) {
        const ShapeMesh mesh = BuildShape(static_cast<MeshShape>(s));
        Buffers& b = shapes_[static_cast<std::size_t>(s)];
        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        glGenBuffers(1, &b.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glGenBuffers(1, &b.indices);
        // The vertex array remembers this binding, so it must be made while b.vao is bound; Draw
        // then gets the indices with the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(unsigned short)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        b.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glGenBuffers(1, &b.instances);
        // The two attributes set above keep reading b.vertices, since each pointer call records
        // the buffer bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, b.instances);
        constexpr GLsizei stride = kInstanceFloats * sizeof(float);
        for (int column = 0; column < 5; ++column) {
            // An attribute holds at most four floats, so the matrix takes locations 2 to 5, one
            // column each, and the colour takes 6. The colour starts at float 16, byte 64 of the
            // 80-byte stride.
            const auto location = static_cast<GLuint>(2 + column);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(column * 4 * sizeof(float)));
            // Steps the attribute once per instance; without it each vertex would read another
            // matrix.
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(0);
}

ShapeBuffers::~ShapeBuffers() {
    for (Buffers& b : shapes_) {
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
        glDeleteBuffers(1, &b.instances);
        glDeleteVertexArrays(1, &b.vao);
    }
}

void ShapeBuffers::Draw(MeshShape shape, const std::vector<float>& instances, int count) {
    if (count <= 0) return;
    Buffers& b = shapes_[static_cast<std::size_t>(shape)];
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // The size comes from count, so instances must hold at least count * kInstanceFloats floats.
    // Giving the buffer a new store each time lets the driver avoid waiting for a draw still
    // reading the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * kInstanceFloats * sizeof(float)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

}  // namespace engine::gl
