#pragma once

#include "engine/render/PostProcess.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::post {

// The frame's white balance, hue, saturation and contrast, from the active volume's colour
// grading; runs last, on the frame as the other effects left it. Neutral settings skip it.
class ColorGradingPass final : public PostPass {
  public:
    ColorGradingPass();
    std::string name() const override { return "colour grading"; }
    bool active() const override;
    void Draw(const PostFrame& frame) override;

  private:
    gl::Program program_;
};

}  // namespace engine::post
