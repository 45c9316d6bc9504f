#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// The font file could not be found or read; the message names where it was looked for.
class FontError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One character's picture in the atlas. Offsets are pixels at the atlas's base size from the
// pen on the baseline, y up; the picture includes the distance field's margin.
struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool drawn = false;  // false for blanks such as the space
};

// A font baked once into one texture of signed distance fields (stb_truetype), so text stays
// sharp at every size from one bake: the renderer draws a glyph's edge where the field crosses
// the middle value. Holds printable ASCII and the Latin-1 letters and signs.
class FontAtlas {
  public:
    static constexpr float kBasePixels = 48;
    static constexpr int kSpread = 6;  // pixels of distance field around each glyph

    // The first of the usual font folders that holds the file: $HOPBRAWL_FONT_DIR, then the
    // system's and the user's font folders. Throws FontError naming them all.
    static std::filesystem::path Find(std::string_view fileName);
    // Throws FontError when the file cannot be read or is no font.
    static std::unique_ptr<FontAtlas> Bake(const std::filesystem::path& file);

    // The glyph of a character; the font's replacement for characters it does not have.
    const Glyph& Find(char32_t character) const;
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // One byte a pixel, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  private:
    FontAtlas() = default;

    std::vector<std::uint8_t> file_;
    std::shared_ptr<void> info_;  // stbtt_fontinfo, kept for kerning
    float scale_ = 1;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
