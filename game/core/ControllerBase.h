#pragma once

#include "game/core/ComponentBase.h"

namespace CleanProject {

// A controller of the main loop. The loop calls the virtual hooks directly; the plain entry
// points forward to them.
class ControllerBase : public NorboLib::ComponentBase {
  public:
    // Set, the main loop skips this controller in every pass.
    bool disabled = false;

    virtual void OnInit() {}
    virtual void OnSubscribeEvents() {}
    virtual void OnUnsubscribeEvents() {}
    virtual void OnLateTick(float /*dt*/) {}
    virtual void OnFixedTick(float /*fdt*/) {}
    virtual void OnTick(float /*dt*/) {}

    void Init() { OnInit(); }
    void SubscribeEvents() { OnSubscribeEvents(); }
    void UnsubscribeEvents() { OnUnsubscribeEvents(); }
    void Tick(float dt) { OnTick(dt); }
    void LateTick(float dt) { OnLateTick(dt); }
    void FixedTick(float fdt) { OnFixedTick(fdt); }
};

}  // namespace CleanProject
