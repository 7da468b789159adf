#pragma once
// Remote values served from a local JSON file (an object of key to number, text or true/false),
// fetched on the notification thread after a latency, with a configurable outcome. Values are
// kept as text, as a remote service sends them, and converted when read.
#include <filesystem>
#include <map>
#include <mutex>

#include "services/notification_thread.h"
#include "services/remote_config.h"
#include "services/services_settings.h"

namespace gv {

class LocalRemoteConfig final : public RemoteConfig {
public:
    LocalRemoteConfig(const AnalyticsSettings& settings, NotificationThread& thread);

    void setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults) override;
    void fetch(double cacheExpirySeconds, std::function<void(FetchTask)> done) override;
    bool activateFetched() override;
    double getDouble(const std::string& key) const override;
    std::string getString(const std::string& key) const override;
    bool getBoolean(const std::string& key) const override;
    std::vector<std::string> keys() const override;
    FetchInfo info() const override;

private:
    // The text of `key`: active, else default; nullopt-like empty pair when unknown.
    bool lookup(const std::string& key, std::string& out) const;

    const AnalyticsSettings& settings_;
    NotificationThread& thread_;
    mutable std::mutex mutex_;  // the fetch completes on the notification thread
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool haveFetched_ = false;
    FetchInfo info_;
};

}  // namespace gv
