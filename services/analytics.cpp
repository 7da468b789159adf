#include "services/analytics.h"

#include "platform/log.h"

namespace gv {

namespace {
Analytics* gInstalled = nullptr;
}

void LocalAnalytics::logEvent(const std::string& name) {
    events_.push_back(name);
    log::write("analytics (local): " + name);
}

void LocalAnalytics::release() {
    log::write("analytics (local): released");
}

LocalAnalytics& localAnalytics() {
    static LocalAnalytics local;
    return local;
}

Analytics& analytics() {
    return gInstalled ? *gInstalled : localAnalytics();
}
void setAnalytics(Analytics* service) {
    gInstalled = service;
}

}  // namespace gv
