#pragma once

namespace NorboExtension::Colors {

// Sets the opacity of anything coloured (world sprites, text labels, images): every such type
// has color() and SetColor().
class Extensions {
  public:
    template <class Graphic>
    static void SetAlpha(Graphic* graphic, float alpha) {
        if (!graphic) return;
        auto c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
};

}  // namespace NorboExtension::Colors
