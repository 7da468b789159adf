#pragma once
// What the game asks of an analytics service: a dependency check at start-up, collection,
// user properties and visit settings, and named events. A provider for a real service goes
// behind this interface; the game ships a local one that keeps events in the log and in a file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace gv {

class NotificationThread;

class Analytics {
public:
    virtual ~Analytics() = default;
    // Reports the package's status to `done` (0 = available), on the service's thread.
    virtual void checkDependencies(std::function<void(int status)> done) = 0;
    virtual void setCollectionEnabled(bool on) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void setMinimumSessionDuration(double seconds) = 0;
    virtual void setSessionTimeoutDuration(double seconds) = 0;
    virtual void logEvent(const std::string& name) = 0;
    // Lets go of the service when the application quits.
    virtual void release() = 0;
    // For the trace.
    virtual std::size_t eventCount() const = 0;
    virtual std::string lastEvent() const = 0;
};

// Events and settings recorded on the main thread: each one is written to the log and, once a
// file is opened, as one JSON line to it (time on the game's real clock, then what happened), so
// a session can be read afterwards.
class LocalAnalytics final : public Analytics {
public:
    LocalAnalytics() = default;
    // The dependency check answers `status` after `seconds` on `thread`; without a thread, at once.
    LocalAnalytics(NotificationThread* thread, int status, double seconds);
    // Appends to `file`; false (and events stay in the log) when it cannot be opened.
    bool openFile(const std::filesystem::path& file, std::string& why);

    void checkDependencies(std::function<void(int status)> done) override;
    void setCollectionEnabled(bool on) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override;
    void setMinimumSessionDuration(double seconds) override;
    void setSessionTimeoutDuration(double seconds) override;
    void logEvent(const std::string& name) override;
    void release() override;
    std::size_t eventCount() const override { return events_.size(); }
    std::string lastEvent() const override { return events_.empty() ? "" : events_.back(); }

    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    void record(const std::string& json);

    NotificationThread* thread_ = nullptr;
    int status_ = 0;
    double seconds_ = 0;
    std::vector<std::string> events_;
    std::ofstream file_;
    std::filesystem::path path_;
    bool failed_ = false;
};

Analytics& analytics();
void setAnalytics(Analytics* service);  // not owned; nullptr restores the local one
LocalAnalytics& localAnalytics();

}  // namespace gv
