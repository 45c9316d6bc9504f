#pragma once

#include "engine/core/Component.h"

namespace CleanProject {

// A part of a screen that is shown and hidden on its own (the result screen's win and lose
// panels).
class UIPanel : public engine::Behaviour {
  public:
    bool active() const { return _active; }
    void SetActive(bool active) { _active = active; }

    void Init();
    // instant is accepted for callers that distinguish it; the panels animate either way.
    void Show(bool instant);
    void Hide(bool instant);
    void Tick(float dt);

  protected:
    virtual void OnInit() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnTick(float /*dt*/) {}

  private:
    bool _active = false;
};

}  // namespace CleanProject
