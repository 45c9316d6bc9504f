/*
 * Drives the game's controllers from one list: enabling subscribes and then initialises them, the
 * three update callbacks tick them, and disabling unsubscribes them. Each pass skips entries that
 * are destroyed or marked disabled, testing this afresh, so a change counts from the next test on.
 * The list must not be rebuilt from inside a controller's callback, since the loops walk it
 * directly.
 */
#include "game/app/ApplicationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace CleanProject {

void ApplicationController::UpdateList() {
    // Only the second level counts: the direct children act as groups, and a controller on a group
    // itself or deeper than a grandchild is not picked up.
    _levelControllersList.clear();
    for (engine::Transform* group : transform()->children()) {
        for (engine::Transform* holder : group->children()) {
            // A grandchild without a controller has nothing for the loop to drive.
            if (auto* controller = holder->gameObject()->GetComponent<ControllerBase>()) {
                _levelControllersList.emplace_back(controller);
            }
        }
    }
}

void ApplicationController::OnEnable() {
    // Everyone subscribes before anyone initialises, so an event raised from one OnInit reaches
    // controllers later in the list.
    for (const auto& ref : _levelControllersList) {
        if (ControllerBase* c = ref.get(); c && !c->disabled) c->OnSubscribeEvents();
    }
    for (const auto& ref : _levelControllersList) {
        if (ControllerBase* c = ref.get(); c && !c->disabled) c->OnInit();
    }
}

void ApplicationController::OnDisable() {
    for (const auto& ref : _levelControllersList) {
        if (ControllerBase* c = ref.get(); c && !c->disabled) c->OnUnsubscribeEvents();
    }
}

void ApplicationController::Update() {
    UpdateControllers(UpdateType::Frame, static_cast<float>(engine::Time::deltaTime()));
}

void ApplicationController::LateUpdate() {
    UpdateControllers(UpdateType::LateFrame, static_cast<float>(engine::Time::deltaTime()));
}

void ApplicationController::FixedUpdate() {
    // A physics step passes its fixed length, not the time since the last frame.
    UpdateControllers(UpdateType::FixedStep, static_cast<float>(engine::Time::fixedDeltaTime()));
}

void ApplicationController::UpdateControllers(UpdateType type, float dt) {
    for (const auto& ref : _levelControllersList) {
        ControllerBase* c = ref.get();
        if (!c || c->disabled) continue;
        switch (type) {
            case UpdateType::FixedStep:
                c->OnFixedTick(dt);
                break;
            case UpdateType::Frame:
                c->OnTick(dt);
                break;
            case UpdateType::LateFrame:
                c->OnLateTick(dt);
                break;
        }
    }
}

}  // namespace CleanProject
