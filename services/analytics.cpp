/*
 * Keeps analytics on the device: event names go to memory, the log and, once openFile has
 * succeeded, a file with one JSON object per line. Settings are written out but not kept in
 * memory. Everything bound for the file passes through record, which stops for good after the
 * first failed write. Callers reach the service through analytics(), which returns the shared
 * local instance unless another was installed.
 */
#include "services/analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "services/notification_thread.h"

namespace gv {

namespace {
Analytics* gInstalled = nullptr;

// Without a current engine the time is 0, so recording still works outside a running game.
double now() {
    return Engine::hasCurrent() ? Engine::current().time().realtimeSinceStartup() : 0;
}
}  // namespace

LocalAnalytics::LocalAnalytics(NotificationThread* thread, int status, double seconds)
    : thread_(thread), status_(status), seconds_(seconds) {}

bool LocalAnalytics::openFile(const std::filesystem::path& file, std::string& why) {
    // Append mode keeps earlier sessions; the session line written below marks where each new one
    // begins.
    file_.open(file, std::ios::app);
    if (!file_) {
        why = "cannot write the analytics file '" + file.string() + "'";
        return false;
    }
    path_ = file;
    record(nlohmann::json{{"t", now()}, {"session", "start"}}.dump());
    return true;
}

void LocalAnalytics::record(const std::string& line) {
    if (!file_.is_open() || failed_) return;
    file_ << line << '\n';
    // Flushing every line keeps it if the game dies later, and brings a write error out now, so
    // the check below can see it.
    file_.flush();
    if (!file_) {
        // A full disk loses the file's lines, never the game: the log still has them.
        failed_ = true;
        log::write("analytics: cannot write to '" + path_.string() +
                   "'; events go to the log only");
    }
}

void LocalAnalytics::checkDependencies(std::function<void(int status)> done) {
    // Without a thread, done runs inside this call, before it returns to the caller.
    if (!thread_) {
        done(status_);
        return;
    }
    // Copied so that the delayed callback does not read this object from the other thread.
    const int status = status_;
    thread_->after(seconds_, [status, done = std::move(done)] { done(status); });
}

void LocalAnalytics::setCollectionEnabled(bool on) {
    log::write(std::string("analytics: collection ") + (on ? "on" : "off"));
    record(nlohmann::json{{"t", now()}, {"collection", on}}.dump());
}

void LocalAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    log::write("analytics: user property " + name + " = " + value);
    record(nlohmann::json{{"t", now()}, {"userProperty", name}, {"value", value}}.dump());
}

void LocalAnalytics::setUserId(const std::string& id) {
    log::write("analytics: user id " + id);
    record(nlohmann::json{{"t", now()}, {"userId", id}}.dump());
}

void LocalAnalytics::setMinimumSessionDuration(double seconds) {
    record(nlohmann::json{{"t", now()}, {"minimumSessionSeconds", seconds}}.dump());
}

void LocalAnalytics::setSessionTimeoutDuration(double seconds) {
    record(nlohmann::json{{"t", now()}, {"sessionTimeoutSeconds", seconds}}.dump());
}

void LocalAnalytics::logEvent(const std::string& name) {
    events_.push_back(name);
    log::write("analytics: " + name);
    record(nlohmann::json{{"t", now()}, {"event", name}}.dump());
}

void LocalAnalytics::release() {
    log::write("analytics: released");
    // The file is flushed but stays open, so an event logged after this is still recorded.
    if (file_.is_open()) file_.flush();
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
