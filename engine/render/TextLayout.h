#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

class FontAtlas;

// One character placed on the screen (or on a label's plane): its rectangle in pixels, y up,
// its part of the atlas, and how it is drawn.
struct PlacedGlyph {
    Rect rect;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct TextStyle {
    float size = 40;       // the font size, in the caller's units
    float unitPixels = 1;  // pixels per unit
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color = Color::white();
    bool richText = true;
    bool wrap = true;  // break lines between words to stay within the box's width
};

// Places a text in a box: lines broken at "\n" and, when wrapping, between words; each line
// aligned within the box's width and the block within its height (a block taller than the box
// overflows it evenly, as labels do). With rich text the tags <b>, <i>, <color=#RRGGBB[AA]> or
// <color=name>, <size=N> and their closing tags change what follows and are not drawn; any
// other "<" is a character. Appends to out.
void LayOutText(const FontAtlas& font, std::string_view text, const TextStyle& style, Rect box,
                std::vector<PlacedGlyph>& out);

// The text as it reads on screen: the tags of rich text taken out.
std::string VisibleCharacters(std::string_view text, bool richText);

}  // namespace engine
