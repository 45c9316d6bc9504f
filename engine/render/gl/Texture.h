#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// A linearly filtered texture clamped at its edges, the kind every pass and the text atlas use;
// without pixels its contents are left for a framebuffer to fill.
GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int width, int height,
                   const void* pixels = nullptr);

}  // namespace engine::gl
