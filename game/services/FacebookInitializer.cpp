/*
 * Requests initialisation of the social service and reports app activation once it is up.
 * Initialize and a resume can both ask for it, and both pass the one delegate from InitCompletion,
 * whose callback then does the activation.
 */
#include "game/services/FacebookInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/SocialService.h"
#include "game/util/Courutines.h"

namespace CleanProject {

using NorboExtension::Courutines::Extensions;

// Made on first use: the start-up may ask for the social service before this component wakes.
const engine::Delegate<>& FacebookInitializer::InitCompletion() {
    if (!_initCompletion) {
        _initCompletion = [self = engine::Ref<FacebookInitializer>(this)] {
            // The Ref is tested at call time, since the service may answer after this component is
            // destroyed.
            if (FacebookInitializer* alive = self.get()) alive->FBInitCallback();
        };
    }
    return _initCompletion;
}

void FacebookInitializer::Initialize() {
    engine::SocialService& social = engine::SocialService::Current();
    // A second call while the routine is still running must not start another one beside it.
    if (social.IsInitialized() || _initRoutine.IsRunning()) return;
    _initRoutine = Extensions::RepeatUntil(
        this, [] { return !engine::SocialService::Current().IsInitialized(); },
        [this] { engine::SocialService::Current().Init(InitCompletion()); },
        [] { engine::Debug::Log("FB Initialized"); }, 0);
}

void FacebookInitializer::FBInitCallback() {
    engine::SocialService& social = engine::SocialService::Current();
    // A completion alone is not taken as success; the service's own state decides.
    if (social.IsInitialized()) social.ActivateApp();
}

void FacebookInitializer::OnApplicationPause(bool paused) {
    if (paused) return;
    engine::SocialService& social = engine::SocialService::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        social.Init(InitCompletion());
    }
}

}  // namespace CleanProject
