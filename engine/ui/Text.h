#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label in its rectangle. Rich-text tags stay in the string as they were given; drawing
// interprets them when richText is on.
class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    // Into the label's own buffer: setting a text no longer than the last one allocates nothing.
    void SetText(std::string_view text) { text_.assign(text); }
    int fontSize() const { return fontSize_; }
    // Refuses (with an error) a size below 1.
    void SetFontSize(int size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

  private:
    std::string text_;
    int fontSize_ = 40;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
};

}  // namespace engine
