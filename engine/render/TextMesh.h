#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

// A text label placed in the world (names over fighters, the arena's scoreboards).
class TextMesh : public Behaviour {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    float characterSize = 1;
    int fontSize = 48;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool richText = true;

  private:
    std::string text_;
    Color color_ = Color::white();
};

}  // namespace engine
