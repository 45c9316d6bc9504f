/*
 * Creates, sizes, binds and frees a framebuffer with a colour texture and an optional depth
 * texture. No GL objects exist until Resize makes them, so it has to come before Bind. A change of
 * size replaces the textures, so a name taken from colour() or depth() earlier is then stale.
 */
#include "engine/render/gl/RenderTarget.h"

#include <stdexcept>

#include <fmt/format.h>

namespace engine::gl {
namespace {

GLuint MakeTexture(GLenum internal, GLenum format, GLenum type, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, format, type,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteTextures(1, &depth_);
    // A zero framebuffer_ makes the next Resize rebuild even when the size is unchanged.
    framebuffer_ = colour_ = depth_ = 0;
}

void RenderTarget::Resize(int width, int height) {
    // The size already held leaves contents and bindings alone; a real resize leaves the new
    // framebuffer bound, so callers bind their target afterwards.
    if (width == width_ && height == height_ && framebuffer_) return;
    Release();
    width_ = width;
    height_ = height;
    const bool floating = colourFormat_ == GL_RGBA16F;
    colour_ = MakeTexture(colourFormat_, GL_RGBA, floating ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE,
                          width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (withDepth_) {
        depth_ =
            MakeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
        // MakeTexture left the depth texture bound, so these replace its linear filter: a blend of
        // two depths across an edge would belong to neither surface.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error(
            fmt::format("an off-screen target of {} x {} cannot be made (status 0x{:x})", width,
                        height, status));
    }
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of a framebuffer's state; without this the previous target's size
    // would stay in force.
    glViewport(0, 0, width_, height_);
}

}  // namespace engine::gl
