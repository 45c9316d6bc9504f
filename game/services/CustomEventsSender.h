#pragma once

#include <string>

#include "game/core/Singleton.h"

namespace CleanProject {

// The one sender of the game's own analytics events: launches to the analytics and social
// services, level starts, completions and failures to the publisher's analytics layer. Silent
// until the start-up allows it.
class CustomEventsSender : public Singleton<CustomEventsSender> {
  public:
    bool allowSendMsg() const { return _allowSendMsg; }
    void SetAllowSendMsg(bool allow) { _allowSendMsg = allow; }

    void FirstAppLaunch();
    void AppLaunch();
    // loop is taken for the callers' symmetry; the services only hear the level number.
    void LevelStart(int level, int loop);
    void LevelComplete(int level, int loop);
    void LevelFailed(int level, int loop);

  private:
    void SendLaunchEvent(const std::string& name);

    bool _allowSendMsg = false;
};

}  // namespace CleanProject
