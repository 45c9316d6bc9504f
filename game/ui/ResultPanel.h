#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/ui/Countdown.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace CleanProject {

// A panel of the result screen that leads on to the next level. Its button fades it out behind
// the overlay, the face-off comes, and after the 3-2-1 the result screen hands over; the win and
// lose panels differ only in what they pay and in the event that closes the result screen.
class ResultPanel : public UIPanel {
  public:
    // Set by the scene.
    engine::Ref<engine::CanvasGroup> _mainCG;
    engine::Ref<engine::Text> _txtTimer;

    int seconds() const { return _seconds; }

  protected:
    // Kills a hide still fading out, which would close the panel again when it lands.
    void FadeIn();
    // The press that leaves: the panel fades out (over a fade-in still running), pressed takes
    // no more presses, and the overlay clears over 2 s.
    void FadeOut(engine::Button* pressed);
    // The face-off comes and the 3-2-1 runs on the panel; then leave (the event that closes the
    // result screen), the next level is built and started, and the counter and label are
    // rewound so that the next countdown starts from 3 again.
    void CountDownAndHandOver(engine::Event<>& leave);
    // Fades the panel away; once it is gone, button takes no presses and the panel's object goes.
    void FadeAway(engine::Button* button);

  private:
    void HandOver(engine::Event<>& leave);

    int _seconds = Countdown::kStart;
};

}  // namespace CleanProject
