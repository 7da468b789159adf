#pragma once
// Registers the game with the push-notification service at start-up. Opened notifications need
// nothing from the game. A provider for a real service goes behind `PushService`; the game ships
// a local one.
#include <functional>
#include <string>

#include "platform/engine.h"

namespace gv {

class NotificationThread;

struct OpenedNotification {
    std::string title, body;
};

class PushService {
public:
    enum class InFocusDisplay { None, InAppAlert, Notification };
    virtual ~PushService() = default;
    // Between begin and end the handler is registered; `opened` runs on the service's thread.
    virtual void beginInit(const std::string& appId) = 0;
    virtual void handleNotificationOpened(
        std::function<void(const OpenedNotification&)> opened) = 0;
    virtual void endInit() = 0;
    virtual void setInFocusDisplaying(InFocusDisplay mode) = 0;
};

// Registers after a latency on the notification thread and, when asked, delivers one opened
// notification some seconds later, as a tester tapping it would.
class LocalPush final : public PushService {
public:
    LocalPush(NotificationThread& thread, double registerSeconds, double openAfterSeconds,
              std::function<void(std::function<void()>)> toMainThread);
    void beginInit(const std::string& appId) override;
    void handleNotificationOpened(std::function<void(const OpenedNotification&)> opened) override;
    void endInit() override;
    void setInFocusDisplaying(InFocusDisplay mode) override;
    InFocusDisplay display() const { return display_; }

private:
    NotificationThread& thread_;
    double registerSeconds_, openAfterSeconds_;
    std::function<void(std::function<void()>)> toMainThread_;
    std::string appId_;
    std::function<void(const OpenedNotification&)> opened_;
    InFocusDisplay display_ = InFocusDisplay::InAppAlert;
};

class PushNotification final : public Script<PushNotification> {
public:
    std::string PushAppID;
    PushService* service = nullptr;

    // Does nothing: an opened notification only brings the game to the front.
    static void HandleNotificationOpened(const OpenedNotification& result);
    void onStart() override;
};

}  // namespace gv
