/*
 * Finds a font file, renders a fixed set of characters into one texture of signed distance fields,
 * and answers glyph and kerning lookups. Bake renders the glyphs first, then gives each a place,
 * then settles the texture's height, and only then copies pixels and computes texture coordinates,
 * because those depend on the height. The font's bytes and parsed info stay with the atlas, as
 * kerning is read from them later.
 */
#include "engine/render/FontAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kAtlasWidth = 1024;
// The field's value on a glyph's outline; higher values lie inside it.
constexpr unsigned char kOnEdge = 128;

// The folders in search order. An empty variable counts as unset, and HOME is used only when
// XDG_DATA_HOME gives nothing.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("HOPBRAWL_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                            "/usr/share/fonts/TTF", "/usr/local/share/fonts"}) {
        folders.emplace_back(dir);
    }
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        folders.emplace_back(std::filesystem::path(data) / "fonts");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    return folders;
}

// Skips 0x7f to 0xa0, the control codes and the no-break space, then adds some punctuation,
// symbols and the replacement character U+FFFD.
std::vector<char32_t> Characters() {
    std::vector<char32_t> chars;
    for (char32_t c = 0x20; c < 0x7f; ++c)
        chars.push_back(c);
    for (char32_t c = 0xa1; c <= 0xff; ++c)
        chars.push_back(c);
    for (char32_t c :
         {U'\u2022', U'\u2026', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201c', U'\u201d',
          U'\u20ac', U'\u2190', U'\u2192', U'\u25cf', U'\u25cb', U'\u2605', U'\ufffd'}) {
        chars.push_back(c);
    }
    return chars;
}

}  // namespace

std::filesystem::path FontAtlas::Find(std::string_view fileName) {
    std::string looked;
    for (const std::filesystem::path& folder : FontFolders()) {
        std::error_code error;
        const std::filesystem::path candidate = folder / fileName;
        // With an error code the check answers false for a folder it cannot read instead of
        // throwing, so the search goes on.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw FontError(
        fmt::format("the font {} is not installed (looked in {}); install the package "
                    "fonts-dejavu-core or set HOPBRAWL_FONT_DIR",
                    fileName, looked));
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::filesystem::path& file) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    std::ifstream in(file, std::ios::binary);
    // The parsed font info points into these bytes, so they must stay in place and unchanged for
    // as long as the atlas lives.
    atlas->file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened is caught here; an empty one reads without error and is
    // caught by the check below.
    if (!in.good() && !in.eof())
        throw FontError(fmt::format("cannot read the font {}", file.string()));
    auto info = std::make_shared<stbtt_fontinfo>();
    const unsigned char* data = atlas->file_.data();
    if (atlas->file_.empty() || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(info.get(), data, stbtt_GetFontOffsetForIndex(data, 0))) {
        throw FontError(fmt::format("{} is not a font file", file.string()));
    }
    const float scale = stbtt_ScaleForPixelHeight(info.get(), kBasePixels);
    atlas->scale_ = scale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info.get(), &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->descent_ = static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;

    // Shelf packing: glyphs left to right in rows as tall as the tallest glyph of the row.
    struct Baked {
        char32_t character;
        unsigned char* bitmap;
        int w, h, xoff, yoff;
    };
    std::vector<Baked> baked;
    // The field falls by 128 / 6, about 21.3, a pixel, so it reaches 0 at the margin's outer
    // border, 6 pixels outside the outline.
    const float pixelDistance = static_cast<float>(kOnEdge) / static_cast<float>(kSpread);
    for (char32_t c : Characters()) {
        Baked b{c, nullptr, 0, 0, 0, 0};
        // Characters the font lacks are left out, so lookups of them give missing_. U+FFFD is kept
        // regardless, and then shows the font's own picture for undefined characters.
        if (stbtt_FindGlyphIndex(info.get(), static_cast<int>(c)) == 0 && c != U'\ufffd') continue;
        b.bitmap = stbtt_GetCodepointSDF(info.get(), scale, static_cast<int>(c), kSpread, kOnEdge,
                                         pixelDistance, &b.w, &b.h, &b.xoff, &b.yoff);
        baked.push_back(b);
    }
    // One pixel stays free around each glyph so that texture filtering does not blend in a
    // neighbour: a glyph 30 wide at x 1 puts the next at 32.
    int x = 1, y = 1, row = 0;
    std::vector<std::pair<int, int>> places;
    for (const Baked& b : baked) {
        if (x + b.w + 1 > kAtlasWidth) {
            x = 1;
            y += row + 1;
            row = 0;
        }
        places.emplace_back(x, y);
        x += b.w + 1;
        row = std::max(row, b.h);
    }
    // Doubles until the last row and its border fit: 300 rows needed give a height of 512.
    int height = 64;
    while (height < y + row + 1)
        height *= 2;
    atlas->width_ = kAtlasWidth;
    atlas->height_ = height;
    atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth * height), 0);
    for (std::size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        const auto [px, py] = places[i];
        for (int row = 0; row < b.h; ++row) {
            for (int col = 0; col < b.w; ++col) {
                atlas->pixels_[static_cast<std::size_t>((py + row) * kAtlasWidth + px + col)] =
                    b.bitmap[row * b.w + col];
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(info.get(), static_cast<int>(b.character), &advance, &bearing);
        Glyph g;
        g.advance = static_cast<float>(advance) * scale;
        g.drawn = b.bitmap != nullptr;
        g.x0 = static_cast<float>(b.xoff);
        g.x1 = static_cast<float>(b.xoff + b.w);
        // yoff runs downwards from the baseline to the picture's top row, so it is negated for y
        // up: yoff -30 and h 40 give y1 = 30 and y0 = -10.
        g.y1 = static_cast<float>(-b.yoff);
        g.y0 = static_cast<float>(-b.yoff - b.h);
        g.u0 = static_cast<float>(px) / kAtlasWidth;
        g.u1 = static_cast<float>(px + b.w) / kAtlasWidth;
        // Rows are stored from the top, so the bottom edge has the larger v.
        g.v0 = static_cast<float>(py + b.h) / static_cast<float>(height);
        g.v1 = static_cast<float>(py) / static_cast<float>(height);
        atlas->glyphs_[b.character] = g;
        if (b.bitmap) stbtt_FreeSDF(b.bitmap, nullptr);
    }
    if (auto found = atlas->glyphs_.find(U'\ufffd'); found != atlas->glyphs_.end()) {
        atlas->missing_ = found->second;
    } else if (auto q = atlas->glyphs_.find(U'?'); q != atlas->glyphs_.end()) {
        atlas->missing_ = q->second;
    }
    // The shared pointer remembers how to delete the real type, so it can be held as void and the
    // header needs no stb_truetype.
    atlas->info_ = std::move(info);
    return atlas;
}

const Glyph& FontAtlas::Find(char32_t character) const {
    const auto found = glyphs_.find(character);
    return found == glyphs_.end() ? missing_ : found->second;
}

// In pixels at the base size, like the glyph advances, so text drawn at another size must scale
// both alike.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
    const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

}  // namespace engine
