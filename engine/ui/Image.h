#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (or a plain colour when it has no sprite) stretched over its rectangle; as a filled
// image, only the part given by its fill amount is drawn, e.g. a charge gauge. The fill changes
// the drawing, not the area that receives the pointer.
class Image : public Graphic {
  public:
    // Sprites are content that outlives every image showing it; null shows the plain colour.
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Where the fill starts: left (0) or right (1) for horizontal fills, bottom (0) or top (1)
    // for vertical ones, bottom, right, top or left (0 to 3) for radial ones.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    // Kept in [0, 1], so a gauge never shows more than full; not a number counts as empty.
    void SetFillAmount(float amount);

    // Makes its rectangle the sprite's size in pixels; does nothing without a sprite or a
    // RectTransform.
    void SetNativeSize();

  private:
    const Sprite* sprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
};

}  // namespace engine
