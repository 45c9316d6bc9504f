#pragma once

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/ui/Layout.h"

namespace engine {

class FontAtlas;
class Image;
class Text;
struct Sprite;

// The interface over the world: every enabled root canvas in draw order, each element as the
// layout places it, images and labels faded by their canvas groups. Draws exactly the elements
// the automation state calls visible.
class UiPass {
  public:
    ~UiPass();
    void Draw(int width, int height, gl::QuadBatch& batch, const FontAtlas& font,
              GLuint fontTexture);

  private:
    void AddImage(gl::QuadBatch& batch, const Image& image, const UIElement& e);
    void AddText(gl::QuadBatch& batch, const FontAtlas& font, const Text& text, const UIElement& e);
    GLuint TextureOf(const Sprite& sprite);

    std::vector<UIElement> elements_;
    std::vector<PlacedGlyph> glyphs_;
    std::unordered_map<const Sprite*, GLuint> sprites_;
};

// Adds a filled image's visible part: the whole rectangle, a horizontal or vertical strip, or a
// radial sector swept from the fill origin. Exposed for tests of the geometry.
void AddFilledRect(gl::QuadBatch& batch, Rect r, Color color, gl::Fill fill, const Image& image);

}  // namespace engine
