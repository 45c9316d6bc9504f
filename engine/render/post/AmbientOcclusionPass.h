#pragma once

#include "engine/render/PostProcess.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine::post {

// Creases and the ground under things darken: each pixel's place and facing are rebuilt from
// the depth, and the share of the half space above it that nearby depths block is measured at
// half size and smoothed across pixels at the same depth; the frame is darkened by that share.
// Reads the active volume's ambient occlusion; the sky is never darkened.
class AmbientOcclusionPass final : public PostPass {
  public:
    AmbientOcclusionPass();
    std::string name() const override { return "ambient occlusion"; }
    bool active() const override;
    void Draw(const PostFrame& frame) override;

  private:
    gl::Program measure_;
    gl::Program smooth_;
    gl::Program apply_;
    // The share left lit, and the depth it was measured at, before and after smoothing.
    gl::RenderTarget measured_{GL_RGBA16F, false};
    gl::RenderTarget smoothed_{GL_RGBA16F, false};
};

}  // namespace engine::post
