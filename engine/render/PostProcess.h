#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Matrix4.h"

namespace engine {

// What a full-screen pass gets to work with. The colour is linear and may exceed 1 (bloom
// finds its bright parts there); the depth is the world's, as the camera's projection wrote it.
struct PostFrame {
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0, height = 0;
    float nearClip = 0.3f, farClip = 1000, fieldOfView = 60, aspect = 1;
    Matrix4 projection;
    double unscaledTime = 0;
};

// One full-screen step between the world and the interface (bloom, ambient occlusion, colour
// grading). The chain binds the target the pass writes to, with its viewport, before Draw; the
// pass binds its own program and textures and draws, usually with DrawFullScreen(). A pass may
// keep targets of its own (a blur's half-size buffers) and draw into them first, binding the
// framebuffer it was handed (the current one on entry) again before its last draw.
class PostPass {
  public:
    virtual ~PostPass() = default;
    virtual std::string name() const = 0;
    // A pass that is off is skipped and costs nothing.
    virtual bool active() const { return true; }
    virtual void Draw(const PostFrame& frame) = 0;
};

// The vertex shader of a full-screen pass: it hands the fragment shader vUv in [0, 1].
extern const char* const kFullScreenVertexShader;
// Draws one triangle over the whole viewport, with the pass's program bound; the chain has an
// empty vertex array bound for it.
void DrawFullScreen();

// The passes in the order they run. Passes are added once the window exists (they need its
// OpenGL context), from the code that owns their settings.
class PostChain {
  public:
    PostPass& Add(std::unique_ptr<PostPass> pass);
    // Takes out the pass of that name; false when there is none.
    bool Remove(const std::string& name);
    PostPass* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<PostPass>>& passes() const { return passes_; }

  private:
    std::vector<std::unique_ptr<PostPass>> passes_;
};

}  // namespace engine
