#pragma once

#include <epoxy/gl.h>

namespace engine::gl {

// An off-screen framebuffer: one colour texture and, when asked for, a depth texture that later
// passes can sample (ambient occlusion reads it).
class RenderTarget {
  public:
    RenderTarget(GLenum colourFormat, bool withDepth)
        : colourFormat_(colourFormat), withDepth_(withDepth) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the textures this size when they are not already; their contents are then undefined.
    void Resize(int width, int height);
    void Bind() const;

    GLuint framebuffer() const { return framebuffer_; }
    GLuint colour() const { return colour_; }
    GLuint depth() const { return depth_; }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    void Release();

    GLenum colourFormat_;
    bool withDepth_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
