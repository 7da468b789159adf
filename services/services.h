#pragma once
// The services the game runs with: the notification thread and the local providers of ads,
// analytics, remote configuration and push, and the objects that live across scenes to use
// them ("AdsManager" with its overlay, "PushNotification", "Toast").
//
// Made after the engine and gone before it: the destructor stops and joins the notification
// thread and detaches every script from the providers, so nothing is delivered to an engine
// that is going away.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "services/analytics.h"
#include "services/local_ad_network.h"
#include "services/local_remote_config.h"
#include "services/notification_thread.h"
#include "services/purchases.h"
#include "services/push_notification.h"
#include "services/services_settings.h"

namespace gv {

class Engine;

class Services {
public:
    // Headless runs use the virtual clock: notifications fall due on the engine's frame clock.
    Services(Engine& engine, ServicesSettings settings, std::uint64_t seed,
             NotificationThread::Clock clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Events also go, as JSON lines, to `file`; false (with `why`) when it cannot be written.
    bool openAnalyticsFile(const std::filesystem::path& file, std::string& why);
    // Creates the objects that live across scenes. Call before the first scene loads.
    void install();

    const ServicesSettings& settings() const { return settings_; }
    NotificationThread& thread() { return thread_; }
    LocalAdNetwork& adNetwork() { return adNetwork_; }
    LocalAnalytics& analytics() { return analytics_; }
    LocalRemoteConfig& remoteConfig() { return remote_; }
    LocalPurchases& purchases() { return purchases_; }

private:
    Engine& engine_;
    const ServicesSettings settings_;
    NotificationThread thread_;
    LocalAdNetwork adNetwork_;
    LocalAnalytics analytics_;
    LocalRemoteConfig remote_;
    LocalPush push_;
    LocalPurchases purchases_;
    int frameHook_ = 0;
};

}  // namespace gv
