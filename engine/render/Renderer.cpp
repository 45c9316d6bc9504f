/*
 * Builds each frame in final_ and copies it to the window. Render draws the world, runs the active
 * post passes and adds the interface; FinishFrame, hooked in before presenting, puts immediate GUI
 * and overlays on top and blits the result. FinishFrame does nothing until Render has run once.
 * drawCalls_ gathers counts across both halves and is published as lastDrawCalls_ at the end.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Texture.h"

namespace engine {
namespace {

std::unique_ptr<FontAtlas> BakeFont() {
    return FontAtlas::Bake(FontAtlas::Find("DejaVuSans.ttf"));
}

GLuint UploadFont(const FontAtlas& font) {
    return gl::MakeTexture(GL_R8, GL_RED, GL_UNSIGNED_BYTE, font.width(), font.height(),
                           font.pixels().data());
}

}  // namespace

Renderer& Renderer::Attach(Engine& engine, SdlPlatform& platform) {
    Renderer& renderer = engine.Subsystem<Renderer>();
    // The hook holds a reference, so it must not be called after the renderer is destroyed.
    platform.SetBeforePresent([&renderer] { renderer.FinishFrame(); });
    return renderer;
}

// Needs a current OpenGL context, as it creates the font texture and vertex array at once.
Renderer::Renderer() : font_(BakeFont()) {
    fontTexture_ = UploadFont(*font_);
    glGenVertexArrays(1, &emptyVertexArray_);
    SetCurrent(this);
    GUI::DrawInto(&immediate_);
}

Renderer::~Renderer() {
    // Each registration is withdrawn only if it still points here, so a renderer that has since
    // taken over keeps its own.
    if (ShownFrames::Find() == this) SetCurrent(nullptr);
    if (GUI::queue() == &immediate_) GUI::DrawInto(nullptr);
    glDeleteTextures(1, &fontTexture_);
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

void Renderer::Render() {
    // A window with no area still gets a 1 by 1 target and a height that can be divided by.
    const int width = std::max(Screen::width(), 1);
    const int height = std::max(Screen::height(), 1);
    final_.Resize(width, height);
    batch_.ResetDrawCalls();

    // Gathered before drawing because the list decides both where the world goes and which pass is
    // last.
    activePasses_.clear();
    for (const auto& pass : post_.passes()) {
        if (pass->active()) activePasses_.push_back(pass.get());
    }
    // Without a pass to run the world is drawn straight into the finished frame, which saves
    // a full-screen copy.
    gl::RenderTarget& world = activePasses_.empty() ? final_ : scene_;
    world.Resize(width, height);
    world.Bind();
    const WorldPass::View view = world_.Draw(Camera::main(), RenderSettings::Current(), width,
                                             height, batch_, *font_, fontTexture_);
    drawCalls_ = world_.drawCalls();
    // The batch counter runs on through the frame, so the interface's share is a difference: 5
    // here and 12 afterwards adds 7.
    const int batchAfterWorld = batch_.drawCalls();
    if (!activePasses_.empty()) RunPostChain(view, width, height);
    final_.Bind();
    ui_.Draw(width, height, batch_, *font_, fontTexture_);
    drawCalls_ += batch_.drawCalls() - batchAfterWorld;
    rendered_ = true;
}

// Each pass reads the colour the one before it wrote, while depth stays the world's throughout.
// With three passes the path is scene_ to ping_, ping_ to pong_, pong_ to final_. Alternating two
// targets keeps a pass from sampling the texture it is writing, which OpenGL leaves undefined.
void Renderer::RunPostChain(const WorldPass::View& view, int width, int height) {
    PostFrame frame;
    frame.colour = scene_.colour();
    frame.depth = scene_.depth();
    frame.width = width;
    frame.height = height;
    frame.nearClip = view.nearClip;
    frame.farClip = view.farClip;
    frame.fieldOfView = view.fieldOfView;
    frame.aspect = view.aspect;
    frame.projection = view.projection;
    frame.unscaledTime = Engine::Current().time().unscaledTime;
    // A full-screen pass replaces every pixel, so neither old depth nor old colour may affect it.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The last pass writes the finished frame itself, clamped to what a screen shows.
    gl::RenderTarget* next = &ping_;
    for (PostPass* pass : activePasses_) {
        if (pass == activePasses_.back()) {
            final_.Bind();
        } else {
            next->Resize(width, height);
            next->Bind();
        }
        // Bound again for each pass, since the one before may have left its own vertex array
        // bound.
        glBindVertexArray(emptyVertexArray_);
        pass->Draw(frame);
        // Counts one per pass, whatever the pass draws internally.
        ++drawCalls_;
        frame.colour = next->colour();
        next = next == &ping_ ? &pong_ : &ping_;
    }
}

void Renderer::DrawImmediate(int width, int height) {
    if (immediate_.commands().empty()) return;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over 1 stays 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const int before = batch_.drawCalls();
    batch_.Begin(Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)),
                 fontTexture_);
    // With h at 600, a rectangle at y 10 and 20 high gets a bottom edge of 600 - 10 - 20 = 570.
    const auto h = static_cast<float>(height);
    for (const GuiCommand& c : immediate_.commands()) {
        // Immediate rectangles are y down from the top; the frame is y up from the bottom.
        const Rect r{c.position.x, h - c.position.y - c.position.height, c.position.width,
                     c.position.height};
        // Boxes and text share one batch in command order, with the fill chosen per quad.
        if (c.box) {
            const Vector3 corners[4] = {{r.xMin(), r.yMin(), 0},
                                        {r.xMax(), r.yMin(), 0},
                                        {r.xMax(), r.yMax(), 0},
                                        {r.xMin(), r.yMax(), 0}};
            batch_.AddQuad(corners, 0, 0, 1, 1, c.style.color, gl::Fill::Plain);
            continue;
        }
        TextStyle style;
        style.size = c.style.fontSize;
        style.alignment = c.style.alignment;
        style.color = c.style.color;
        style.richText = c.style.richText;
        // Clearing keeps the vector's storage for the next text.
        glyphs_.clear();
        LayOutText(*font_, c.text, style, r, glyphs_);
        for (const PlacedGlyph& g : glyphs_) {
            const Vector3 corners[4] = {{g.rect.xMin(), g.rect.yMin(), 0},
                                        {g.rect.xMax(), g.rect.yMin(), 0},
                                        {g.rect.xMax(), g.rect.yMax(), 0},
                                        {g.rect.xMin(), g.rect.yMax(), 0}};
            batch_.AddQuad(corners, g.u0, g.v0, g.u1, g.v1, g.color, gl::Fill::Glyph,
                           g.bold ? 1.0f : 0.0f);
        }
    }
    batch_.Flush();
    drawCalls_ += batch_.drawCalls() - before;
    glDisable(GL_BLEND);
}

void Renderer::FinishFrame() {
    if (!rendered_) return;
    const int width = final_.width();
    const int height = final_.height();
    final_.Bind();
    DrawImmediate(width, height);
    // Immediate commands last for one shown frame, so callers queue them again for the next.
    immediate_.Clear();
    // Iterates over a copy, so an overlay may add or remove overlays while it runs; such changes
    // take effect from the next frame.
    for (const auto& [id, overlay] : std::vector(overlays_)) {
        // An overlay may leave another framebuffer bound, so the target is set before each.
        final_.Bind();
        overlay(width, height);
        ++drawCalls_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Source and destination have the same size, so pixels are copied one to one.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++drawCalls_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    lastDrawCalls_ = drawCalls_;
    ++framesShown_;
}

// Ids count up and are not reused, so removing an old id can't take out a newer overlay.
int Renderer::AddOverlay(Overlay overlay) {
    overlays_.emplace_back(nextOverlay_, std::move(overlay));
    return nextOverlay_++;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const auto& entry) { return entry.first == id; });
}

// Reads final_ rather than the window, whose contents are undefined after a swap. Before the first
// shown frame it returns false and leaves the outputs untouched.
bool Renderer::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (framesShown_ == 0) return false;
    width = final_.width();
    height = final_.height();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    // Rows are packed without padding, as the stride below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    rgba.resize(rows.size());
    // OpenGL returns the bottom row first and the result starts at the top: with height 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y) {
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    rgba.data() + static_cast<std::size_t>(y) * stride);
    }
    // Blending may leave partial alpha in the frame, so the image is made opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

}  // namespace engine
