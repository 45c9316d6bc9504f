/*
 * Passes launch and level events on to the analytics services, each behind the same _allowSendMsg
 * test. The two launch methods share a helper that reports to two services, while the level
 * methods go to the publisher's layer alone. An event raised while sending is off is dropped, not
 * queued for later.
 */
#include "game/services/CustomEventsSender.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/PublisherAnalytics.h"
#include "engine/services/SocialService.h"

namespace CleanProject {

void CustomEventsSender::SendLaunchEvent(const std::string& name) {
    if (!_allowSendMsg) return;
    engine::AnalyticsService::Current().NewDesignEvent(name);
    // The social service comes up asynchronously; until it has, the launch is its loss.
    if (engine::SocialService& social = engine::SocialService::Current(); social.IsInitialized()) {
        social.LogAppEvent(name);
    }
}

void CustomEventsSender::FirstAppLaunch() {
    SendLaunchEvent("FirstAppLaunch");
}

void CustomEventsSender::AppLaunch() {
    SendLaunchEvent("AppLaunch");
}

void CustomEventsSender::LevelStart(int level, int /*loop*/) {
    if (!_allowSendMsg) return;
    // LevelStart(5, 1) and LevelStart(5, 2) both report level 5.
    engine::PublisherAnalytics::Current().GetLevel(level).ProgressionStart();
}

void CustomEventsSender::LevelComplete(int level, int /*loop*/) {
    if (!_allowSendMsg) return;
    engine::PublisherAnalytics::Current().GetLevel(level).ProgressionComplete();
}

void CustomEventsSender::LevelFailed(int level, int /*loop*/) {
    if (!_allowSendMsg) return;
    engine::PublisherAnalytics::Current().GetLevel(level).ProgressionFailed();
}

}  // namespace CleanProject
