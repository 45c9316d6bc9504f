#pragma once

#include <epoxy/gl.h>

namespace engine::post {

// The framebuffer and viewport a pass was handed, kept while it draws into targets of its own
// and bound again for its last draw.
class HandedTarget {
  public:
    HandedTarget() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }

  private:
    GLint framebuffer_ = 0;
    GLint viewport_[4] = {};
};

}  // namespace engine::post
