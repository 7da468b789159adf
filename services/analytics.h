#pragma once
// Named events for the analytics service. Until the analytics layer lands, events are kept in
// memory and written to the log.
#include <string>
#include <vector>

namespace gv {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name) = 0;
    // Lets go of the service when the application quits.
    virtual void release() = 0;
};

class LocalAnalytics final : public Analytics {
public:
    void logEvent(const std::string& name) override;
    void release() override;
    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<std::string> events_;
};

Analytics& analytics();
void setAnalytics(Analytics* service);  // not owned; nullptr restores the local one
LocalAnalytics& localAnalytics();

}  // namespace gv
