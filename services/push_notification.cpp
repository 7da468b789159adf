/*
 * Runs the push start-up sequence and simulates the service behind it. onStart passes the id, then
 * the handler, then ends the init, and endInit schedules the delayed work from what the earlier
 * calls stored. That order matters: a handler set after endInit would get no notification.
 */
#include "services/push_notification.h"

#include "platform/log.h"
#include "services/ads_manager.h"
#include "services/notification_thread.h"

namespace gv {

LocalPush::LocalPush(NotificationThread& thread, double registerSeconds, double openAfterSeconds,
                     std::function<void(std::function<void()>)> toMainThread)
    : thread_(thread),
      registerSeconds_(registerSeconds),
      openAfterSeconds_(openAfterSeconds),
      toMainThread_(std::move(toMainThread)) {}

void LocalPush::beginInit(const std::string& appId) {
    appId_ = appId;
}

void LocalPush::handleNotificationOpened(std::function<void(const OpenedNotification&)> opened) {
    opened_ = std::move(opened);
}

void LocalPush::endInit() {
    // Copies go into the scheduled work, so it does not depend on this object when it runs.
    const std::string id = appId_;
    auto post = toMainThread_;
    // The service's own line, on the main thread where the log is written in order.
    thread_.after(registerSeconds_, [post, id] {
        post([id] { log::write("push: registered with the local push service as " + id); });
    });
    // The delay counts from registration: with 2 and 3 seconds the notification opens at 5. Zero
    // or less, or no handler, sends none. Unlike the log line, the handler runs directly on the
    // notification thread.
    if (openAfterSeconds_ > 0 && opened_) {
        auto opened = opened_;
        thread_.after(registerSeconds_ + openAfterSeconds_, [opened] {
            opened({"Grillvane", "Your kitchen misses you"});
        });
    }
}

void LocalPush::setInFocusDisplaying(InFocusDisplay mode) {
    display_ = mode;
}

void PushNotification::HandleNotificationOpened(const OpenedNotification&) {}

void PushNotification::onStart() {
    if (!service) return;
    service->beginInit(PushAppID);
    service->handleNotificationOpened(&PushNotification::HandleNotificationOpened);
    service->endInit();
    // A notification that comes while the game is in front shows as an ordinary one.
    service->setInFocusDisplaying(PushService::InFocusDisplay::Notification);
    log::service("Push notifications initialised with " + PushAppID);
}

}  // namespace gv
