#pragma once

#include <array>
#include <memory>

#include "engine/render/PostProcess.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine::post {

// Light above the active volume's bloom threshold (eased in over its soft knee) spreads into
// its surroundings: the bright part is taken at half size, blurred down a chain of ever
// smaller copies and added back up it, then added to the frame times the intensity.
class BloomPass final : public PostPass {
  public:
    BloomPass();
    std::string name() const override { return "bloom"; }
    bool active() const override;
    void Draw(const PostFrame& frame) override;

  private:
    // Half size down to about a sixty-fourth: wide enough a glow for a phone-sized frame.
    static constexpr int kMaxLevels = 6;

    int SizeLevels(int width, int height);
    void Sample(const gl::Program& program, GLuint source, int sourceWidth, int sourceHeight);

    gl::Program prefilter_;
    gl::Program down_;
    gl::Program up_;
    gl::Program combine_;
    std::array<std::unique_ptr<gl::RenderTarget>, kMaxLevels> levels_;
};

}  // namespace engine::post
