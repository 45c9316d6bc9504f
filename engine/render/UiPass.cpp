/*
 * Draws the interface canvases over the frame. Draw lays them out in draw order into elements_,
 * then walks that list and turns enabled images and texts into geometry in the shared batch,
 * flushed at the end. The depth test is off, so what comes later in the list covers what came
 * before. Sprite textures are made on first use and freed with the pass, which therefore has to go
 * while the OpenGL context is still current.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISubsystem.h"

namespace engine {
namespace {

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// A point of the rectangle at fractions (fx, fy) of its sides.
Vector3 At(Rect r, float fx, float fy) {
    return {r.x + r.width * fx, r.y + r.height * fy, 0};
}

void AddRadial(gl::QuadBatch& batch, Rect r, Color color, gl::Fill fill, const Image& image) {
    const float amount = image.fillAmount();
    if (amount <= 0) return;
    // The sweep starts at the origin's edge (bottom, right, top, left) and turns clockwise or
    // not; the rectangle's perimeter is cut into steps so the sector's edge is straight.
    const float startAngles[4] = {-90, 0, 90, 180};
    // The clamp keeps an origin outside 0 to 3 from reading past the table.
    const float start = startAngles[std::clamp(image.fillOrigin(), 0, 3)];
    const float direction = image.fillClockwise() ? -1.0f : 1.0f;
    constexpr int kSteps = 48;
    // A full turn would take 48 steps, so a quarter takes 12 of 7.5 degrees; a tiny amount still
    // gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    const auto point = [&](float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        const float dx = std::cos(a), dy = std::sin(a);
        // From the centre out to the rectangle's edge along that direction.
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        // Scaling by t brings the longer component to 0.5, which is the edge in fractions of the
        // sides. At 45 degrees dx, dy and t are all about 0.707 and the point is (1, 1), so that
        // angle meets the corner even when the rectangle is not square.
        return At(r, 0.5f + dx * t, 0.5f + dy * t);
    };
    const Vector3 centre = At(r, 0.5f, 0.5f);
    const auto uv = [&](Vector3 p) {
        // Divides by both sides, so they must not be zero; AddFilledRect returns early for such a
        // rectangle.
        return std::pair{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
    };
    Vector3 previous = point(start);
    for (int i = 1; i <= steps; ++i) {
        // Worked out from i instead of added up, so rounding does not build up. Origin 2 starts at
        // 90 degrees; clockwise with amount 0.25 it ends at 0, which covers the top right quarter.
        const float degrees =
            start + direction * 360.0f * amount * static_cast<float>(i) / static_cast<float>(steps);
        const Vector3 next = point(degrees);
        const auto [u0, v0] = uv(centre);
        const auto [u1, v1] = uv(previous);
        const auto [u2, v2] = uv(next);
        batch.Add(gl::QuadBatch::Vertex(centre, u0, v0, color, fill),
                  gl::QuadBatch::Vertex(previous, u1, v1, color, fill),
                  gl::QuadBatch::Vertex(next, u2, v2, color, fill));
        previous = next;
    }
}

}  // namespace

void AddFilledRect(gl::QuadBatch& batch, Rect r, Color color, gl::Fill fill, const Image& image) {
    if (r.width <= 0 || r.height <= 0) return;
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (image.type() == ImageType::Filled) {
        const float amount = image.fillAmount();
        switch (image.fillMethod()) {
            case FillMethod::Horizontal:
                // Origin 1 fills from the far side: an amount of 0.25 gives x0 0.75 and x1 1, the
                // right-hand quarter.
                if (image.fillOrigin() == 1)
                    x0 = 1 - amount;
                else
                    x1 = amount;
                break;
            case FillMethod::Vertical:
                if (image.fillOrigin() == 1)
                    y0 = 1 - amount;
                else
                    y1 = amount;
                break;
            case FillMethod::Radial360:
                // A full amount goes on to the single quad below in place of 48 triangles.
                if (amount < 1) {
                    AddRadial(batch, r, color, fill, image);
                    return;
                }
                break;
        }
        if (x1 <= x0 || y1 <= y0) return;
    }
    const Vector3 corners[4] = {At(r, x0, y0), At(r, x1, y0), At(r, x1, y1), At(r, x0, y1)};
    // The same fractions serve as texture coordinates, so a partial fill uncovers the sprite and
    // does not squash it.
    batch.AddQuad(corners, x0, y0, x1, y1, color, fill);
}

UiPass::~UiPass() {
    for (const auto& [sprite, texture] : sprites_)
        glDeleteTextures(1, &texture);
}

GLuint UiPass::TextureOf(const Sprite& sprite) {
    // The key is the sprite's address and the upload happens once: a sprite must stay where it is
    // while the pass lives, and later changes to its pixels do not reach the texture.
    if (auto found = sprites_.find(&sprite); found != sprites_.end()) return found->second;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come from the bottom, as OpenGL wants them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprite.pixels.data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete and
    // could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    sprites_.emplace(&sprite, texture);
    return texture;
}

void UiPass::AddImage(gl::QuadBatch& batch, const Image& image, const UIElement& e) {
    const Color color = Faded(image.color(), e.groups.alpha);
    if (color.a <= 0) return;
    const Sprite* sprite = image.sprite();
    const bool textured = sprite && sprite->valid() && !sprite->pixels.empty() &&
                          sprite->width > 0 && sprite->height > 0;
    if (textured) batch.UseSprite(TextureOf(*sprite));
    // An image without usable pixels is still drawn, as a plain rectangle in its colour.
    AddFilledRect(batch, e.screenRect, color, textured ? gl::Fill::Sprite : gl::Fill::Plain, image);
}

void UiPass::AddText(gl::QuadBatch& batch, const FontAtlas& font, const Text& text,
                     const UIElement& e) {
    const Color color = Faded(text.color(), e.groups.alpha);
    if (color.a <= 0 || text.text().empty()) return;
    TextStyle style;
    style.size = static_cast<float>(text.fontSize());
    // Labels scale with their element, so a punched or shrinking label grows and shrinks.
    style.unitPixels = std::fabs(e.placement.scale.y);
    style.alignment = text.alignment();
    // The faded colour goes in as the base style, so the group's alpha also reaches colours set by
    // tags.
    style.color = color;
    style.richText = text.richText();
    // LayOutText appends, so the glyphs of the previous text have to go first.
    glyphs_.clear();
    LayOutText(font, text.text(), style, e.screenRect, glyphs_);
    // Glyphs were sized by the vertical scale alone, so this is what the horizontal one still has
    // to add. A scale of (0.5, 1) gives 0.5 and moves an edge 40 pixels right of the centre to 20.
    // The 1 only avoids dividing by zero: with no vertical scale there are no glyphs.
    const float squeeze =
        e.placement.scale.y != 0 ? std::fabs(e.placement.scale.x / e.placement.scale.y) : 1.0f;
    const float centreX = e.screenRect.center().x;
    for (const PlacedGlyph& g : glyphs_) {
        // A label squeezed sideways (a one-axis scale tween) squeezes its letters too.
        const float gx0 = centreX + (g.rect.xMin() - centreX) * squeeze;
        const float gx1 = centreX + (g.rect.xMax() - centreX) * squeeze;
        // Italic leans the upright glyph by moving its top edge right: one 30 pixels high shifts
        // by 6.
        const float slant = g.italic ? g.rect.height * 0.2f : 0;
        const Vector3 corners[4] = {{gx0, g.rect.yMin(), 0},
                                    {gx1, g.rect.yMin(), 0},
                                    {gx1 + slant, g.rect.yMax(), 0},
                                    {gx0 + slant, g.rect.yMax(), 0}};
        batch.AddQuad(corners, g.u0, g.v0, g.u1, g.v1, g.color, gl::Fill::Glyph,
                      g.bold ? 1.0f : 0.0f);
    }
}

void UiPass::Draw(int width, int height, gl::QuadBatch& batch, const FontAtlas& font,
                  GLuint fontTexture) {
    UISubsystem* ui = UISubsystem::Find();
    if (!ui) return;
    elements_.clear();
    for (const Canvas* canvas : ui->canvasesInDrawOrder())
        ui::LayOutCanvas(*canvas, elements_);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    batch.Begin(Matrix4::Ortho(static_cast<float>(width), static_cast<float>(height)), fontTexture);
    for (const UIElement& e : elements_) {
        if (e.placement.zeroScale() || e.groups.alpha <= 0) continue;
        for (const auto& component : e.gameObject->components()) {
            // Graphics on one object are drawn in component order, so a later one lies on top.
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (!graphic || !graphic->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                AddImage(batch, *image, e);
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                AddText(batch, font, *text, e);
            }
        }
    }
    // Has to come before blending is turned off, so that geometry still waiting in the batch is
    // blended too.
    batch.Flush();
    glDisable(GL_BLEND);
}

}  // namespace engine
