/*
 * Turns a UTF-8 string into placed glyph rectangles in three stages. Styler decodes the text and
 * resolves its tags into one StyledChar per visible character, BreakLines cuts that list into
 * measured lines, and LayOutText aligns the lines in the box and places their glyphs. After the
 * first stage positions are indices into the styled list, not bytes of the text. Advance gives the
 * widths for both measuring and placing, which keeps the alignment true. VisibleCharacters uses
 * the first stage alone and encodes its result again.
 */
#include "engine/render/TextLayout.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "engine/render/FontAtlas.h"

namespace engine {
namespace {

// One character with the style it is drawn in.
struct StyledChar {
    char32_t c;
    Color color;
    float pixels;
    bool bold, italic;
};

char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. A stray
    // continuation byte matches none of them and gives -1.
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xe  ? 2
                : (lead >> 3) == 0x1e ? 3
                                      : -1;
    // A bad lead or a sequence cut off by the end of the text yields one replacement character and
    // skips a single byte, so decoding picks up again at the very next one.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return U'\ufffd';
    }
    // The mask keeps the lead's payload bits, 0x1f for a two-byte sequence. Bytes c3 a9 give 3,
    // then 3 << 6 | 0x29, which is 0xe9.
    char32_t c = extra == 0 ? lead : lead & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xc0) != 0x80) {
            ++i;
            return U'\ufffd';
        }
        c = (c << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3f);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#' && (value.size() == 7 || value.size() == 9)) {
        float channels[4] = {1, 1, 1, 1};
        // Seven characters give three rounds and leave alpha at 1; nine give a fourth round for
        // alpha. "#FF8000" becomes 1, 0.502, 0, 1.
        for (std::size_t k = 0; k * 2 + 1 < value.size(); ++k) {
            unsigned v = 0;
            const char* first = value.data() + 1 + k * 2;
            // Parsing stops at the first character that is not a hex digit, so the end pointer
            // shows whether both were read.
            if (std::from_chars(first, first + 2, v, 16).ptr != first + 2) return std::nullopt;
            channels[k] = static_cast<float>(v) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames) {
        if (n.name == value) return n.color;
    }
    return std::nullopt;
}

// Reads the rich-text tags into styled characters.
class Styler {
  public:
    Styler(const TextStyle& style) : base_(style) {
        // These first entries are the text's own style. Closing tags leave them in place, so
        // back() is valid even when a closing tag has no partner.
        colors_.push_back(style.color);
        sizes_.push_back(style.size * style.unitPixels);
    }

    void Run(std::string_view text, std::vector<StyledChar>& out) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (base_.richText && text[i] == '<') {
                const std::size_t close = text.find('>', i);
                // Only a tag that Apply accepts is skipped. Otherwise the "<" falls through and is
                // decoded as a character, and the text after it is read normally.
                if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            const char32_t c = DecodeUtf8(text, i);
            out.push_back({c, colors_.back(), sizes_.back(), bold_ > 0, italic_ > 0});
        }
    }

  private:
    // Returns true when the tag was understood and must not be drawn. Bold and italic are
    // counters, so in <b><b>x</b>y the y is still bold. Colours and sizes have separate stacks, so
    // tags of different kinds may overlap without being nested.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++bold_, true;
        if (tag == "/b") return bold_ = bold_ > 0 ? bold_ - 1 : 0, true;
        if (tag == "i") return ++italic_, true;
        if (tag == "/i") return italic_ = italic_ > 0 ? italic_ - 1 : 0, true;
        if (tag == "/color") {
            if (colors_.size() > 1) colors_.pop_back();
            return true;
        }
        if (tag == "/size") {
            if (sizes_.size() > 1) sizes_.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            const std::optional<Color> c = ParseColor(tag.substr(6));
            if (!c) return false;
            // The text's own alpha still counts, so a faded label fades its tagged parts too:
            // alpha 0.5 in the tag and 0.5 in the style give 0.25.
            colors_.push_back({c->r, c->g, c->b, c->a * base_.color.a});
            return true;
        }
        if (tag.starts_with("size=")) {
            std::string_view v = tag.substr(5);
            float size = 0;
            const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
            // The whole value has to be a number, so "12px" is refused, and !(size > 0) turns away
            // NaN as well as zero and negatives.
            if (error != std::errc() || end != v.data() + v.size() || !(size > 0) || size > 1000) {
                return false;
            }
            // The size replaces the one around it: with unitPixels 2, <size=20> is 40 pixels high.
            sizes_.push_back(size * base_.unitPixels);
            return true;
        }
        return false;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0, italic_ = 0;
};

struct Line {
    std::size_t begin, end;  // styled characters, end excluded
    float width = 0, height = 0, ascent = 0;
};

float Advance(const FontAtlas& font, const StyledChar& c, const StyledChar* next) {
    const float scale = c.pixels / FontAtlas::kBasePixels;
    // The font's metrics are for kBasePixels and are scaled to the character's own size. Bold adds
    // 4 percent of that size, 2 pixels at 50.
    float a = font.Find(c.c).advance * scale;
    if (next) a += font.Kerning(c.c, next->c) * scale;
    if (c.bold) a += c.pixels * 0.04f;
    return a;
}

// Fills each line as far as it goes and breaks at the last space before the overflow. A word with
// no space before it on its line is not split and may run past maxWidth. There is at least one
// line in the result, even for no characters.
std::vector<Line> BreakLines(const FontAtlas& font, const std::vector<StyledChar>& chars,
                             float maxWidth, bool wrap) {
    std::vector<Line> lines;
    Line line{0, 0};
    float x = 0;
    std::size_t lastSpace = std::string::npos;
    float widthAtSpace = 0;
    auto finish = [&](std::size_t end, float width) {
        line.end = end;
        line.width = width;
        lines.push_back(line);
    };
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const StyledChar& c = chars[i];
        if (c.c == U'\n') {
            finish(i, x);
            // The line break itself belongs to neither line.
            line = Line{i + 1, i + 1};
            x = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = Advance(font, c, i + 1 < chars.size() ? &chars[i + 1] : nullptr);
        if (c.c == U' ') {
            lastSpace = i;
            // Taken before the space is added, so a line broken here is aligned without it.
            widthAtSpace = x;
        } else if (wrap && maxWidth > 0 && x + advance > maxWidth &&
                   lastSpace != std::string::npos && lastSpace >= line.begin) {
            finish(lastSpace, widthAtSpace);
            line = Line{lastSpace + 1, lastSpace + 1};
            x = 0;
            // Characters since the space move to the new line and are measured again. With "aaa
            // bbb", 10 pixels a character and maxWidth 50, the second b would reach 60: the first
            // line ends with width 30, and x restarts at 10 for the first b.
            for (std::size_t k = line.begin; k < i; ++k)
                x += Advance(font, chars[k], &chars[k + 1]);
            lastSpace = std::string::npos;
        }
        x += advance;
    }
    finish(chars.size(), x);
    for (Line& l : lines) {
        float tallest = 0;
        for (std::size_t k = l.begin; k < l.end; ++k)
            tallest = std::max(tallest, chars[k].pixels);
        // An empty line is as tall as the break character at its start. One at the very end of the
        // text has no such character and gets height 0.
        if (tallest == 0) tallest = l.begin < chars.size() ? chars[l.begin].pixels : 0;
        const float scale = tallest / FontAtlas::kBasePixels;
        l.height = font.lineHeight() * scale;
        l.ascent = font.ascent() * scale;
    }
    return lines;
}

// 0 at the left (or top), 0.5 in the middle, 1 at the right (or bottom).
float HorizontalPlace(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::MiddleLeft:
        case TextAlignment::LowerLeft:
            return 0;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

float VerticalPlace(TextAlignment a) {
    switch (a) {
        case TextAlignment::UpperLeft:
        case TextAlignment::UpperCenter:
        case TextAlignment::UpperRight:
            return 0;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}

}  // namespace

void LayOutText(const FontAtlas& font, std::string_view text, const TextStyle& style, Rect box,
                std::vector<PlacedGlyph>& out) {
    if (text.empty() || !(style.size * style.unitPixels > 0)) return;
    std::vector<StyledChar> chars;
    Styler(style).Run(text, chars);
    const std::vector<Line> lines = BreakLines(font, chars, box.width, style.wrap);
    float blockHeight = 0;
    for (const Line& l : lines)
        blockHeight += l.height;
    const float h = HorizontalPlace(style.alignment);
    const float v = VerticalPlace(style.alignment);
    // With y up, lines are placed from the top down. For a box from y 0 to 100 and a block 40
    // high, top is 100, 70 or 40 as v is 0, 0.5 or 1.
    float top = box.yMax() - (box.height - blockHeight) * v;
    for (const Line& l : lines) {
        const float baseline = top - l.ascent;
        float x = box.x + (box.width - l.width) * h;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const StyledChar& c = chars[i];
            const Glyph& g = font.Find(c.c);
            const float scale = c.pixels / FontAtlas::kBasePixels;
            if (g.drawn) {
                out.push_back({Rect::MinMax(x + g.x0 * scale, baseline + g.y0 * scale,
                                            x + g.x1 * scale, baseline + g.y1 * scale),
                               g.u0, g.v0, g.u1, g.v1, c.color, c.bold, c.italic});
            }
            // A glyph that is not drawn still moves x. Kerning stops at the line's end, as the
            // following character is not beside this one.
            x += Advance(font, c, i + 1 < l.end ? &chars[i + 1] : nullptr);
        }
        top -= l.height;
    }
}

std::string VisibleCharacters(std::string_view text, bool richText) {
    // The default size and colour will do, since only the characters are read back.
    TextStyle style;
    style.richText = richText;
    std::vector<StyledChar> chars;
    Styler(style).Run(text, chars);
    std::string out;
    for (const StyledChar& c : chars) {
        const char32_t u = c.c;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            // Splits the code point into six-bit groups, the reverse of DecodeUtf8: 0xe9 becomes
            // c3 a9.
            out.push_back(static_cast<char>(0xc0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3f)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xe0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3f)));
        } else {
            out.push_back(static_cast<char>(0xf0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3f)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3f)));
        }
    }
    return out;
}

}  // namespace engine
