#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSubsystem.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/PostProcess.h"
#include "engine/render/ShownFrames.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldPass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RenderTarget.h"

namespace engine {

class Engine;
class SdlPlatform;

// Draws each frame on OpenGL 3.3: the world through the main camera into an off-screen colour
// and depth target, the post-processing chain over it (the world goes straight into the
// finished frame while no pass is on), the interface canvases, then (when the
// frame is shown) the immediate-mode OnGUI text and the overlays such as a debug panel. The
// finished frame stays in a target of its own, so a screenshot reads exactly what was shown.
// Only a windowed run has one; everything it shows is kept in components.
class Renderer final : public FrameSubsystem, public ShownFrames {
  public:
    // Makes the renderer of a windowed run: bakes the font and builds the shaders. Throws
    // FontError or std::runtime_error with one clear line.
    static Renderer& Attach(Engine& engine, SdlPlatform& platform);
    // The running renderer, the only kind of ShownFrames there is; null in a headless run.
    static Renderer* Find() { return static_cast<Renderer*>(ShownFrames::Find()); }

    Renderer();
    ~Renderer() override;

    void Render() override;
    // The end of the frame, right before it is shown (called by the platform).
    void FinishFrame();

    PostChain& postChain() { return post_; }
    // Drawn last, in the order added, over everything else, with the finished frame's target
    // bound and its viewport set; called with the frame's size in pixels.
    using Overlay = std::function<void(int width, int height)>;
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);
    ImmediateQueue& immediate() { return immediate_; }
    const FontAtlas& font() const { return *font_; }

    bool ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const override;
    int drawCalls() const override { return lastDrawCalls_; }
    std::int64_t framesShown() const override { return framesShown_; }

  private:
    void RunPostChain(const WorldPass::View& view, int width, int height);
    void DrawImmediate(int width, int height);

    std::unique_ptr<FontAtlas> font_;
    GLuint fontTexture_ = 0;
    GLuint emptyVertexArray_ = 0;
    gl::QuadBatch batch_;
    WorldPass world_;
    UiPass ui_;
    PostChain post_;
    gl::RenderTarget scene_{GL_RGBA16F, true};
    gl::RenderTarget ping_{GL_RGBA16F, false};
    gl::RenderTarget pong_{GL_RGBA16F, false};
    // The finished frame, with a depth of its own for a world drawn into it directly.
    gl::RenderTarget final_{GL_RGBA8, true};
    std::vector<PostPass*> activePasses_;
    std::vector<std::pair<int, Overlay>> overlays_;
    int nextOverlay_ = 1;
    ImmediateQueue immediate_;
    std::vector<PlacedGlyph> glyphs_;
    int drawCalls_ = 0;
    int lastDrawCalls_ = 0;
    std::int64_t framesShown_ = 0;
    bool rendered_ = false;
};

}  // namespace engine
