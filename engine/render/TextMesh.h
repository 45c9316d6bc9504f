#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderLists.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

// A text label placed in the world (names over fighters, the arena's scoreboards), drawn facing
// the camera. A line is characterSize x fontSize / 100 of its object's units tall (its height
// scale, so a label on a wide board is not stretched).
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

  protected:
    void OnEnable() override { Enabled<TextMesh>::Add(this); }
    void OnDisable() override { Enabled<TextMesh>::Remove(this); }

  private:
    std::string text_;
    Color color_ = Color::white();
};

}  // namespace engine
