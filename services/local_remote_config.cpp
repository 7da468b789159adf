/*
 * Keeps remote values as text in three layers: defaults, the last fetched set and the active set.
 * A fetch reads the values file on the notification thread and fills only the fetched layer;
 * activateFetched must then run before the getters see it. Lookups try the active set first, then
 * the defaults, and the typed getters parse the text at each read. One mutex guards the layers and
 * the fetch status, because both threads use them.
 */
#include "services/local_remote_config.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/float_chars.h"
#include "platform/log.h"
#include "platform/regular_file.h"

namespace gv {

namespace {

// Numbers take their JSON form, so a default of 1 is stored as "1.0": getDouble reads it back, but
// getBoolean would throw on it.
std::string asText(const RemoteDefault& v) {
    if (const double* d = std::get_if<double>(&v)) return nlohmann::json(*d).dump();
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

// Reads the service's file: an object whose values are numbers, texts or true/false.
bool readValues(const std::filesystem::path& file, std::map<std::string, std::string>& out,
                std::string& why) {
    // The settings checked the file at start; it may have been replaced since.
    const RegularFileText read = readRegularFile(file, kMostRemoteValuesBytes);
    if (!read.error.empty()) {
        why = "cannot read " + file.string() + ": " + read.error;
        return false;
    }
    // With exceptions turned off, malformed text yields a discarded value, tested below, rather
    // than a throw on the notification thread.
    nlohmann::json root = nlohmann::json::parse(read.text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        why = file.string() + " is not a JSON object";
        return false;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        // Strings are stored bare, since dump() would keep their quotes; the text "5" and the
        // number 5 therefore end up the same.
        if (it->is_string())
            out[it.key()] = it->get<std::string>();
        else if (it->is_number() || it->is_boolean())
            out[it.key()] = it->dump();
        else {
            // One null, array or nested object rejects the whole file. Entries read before it stay
            // in `out`, so the caller must use `out` only on true.
            why = file.string() + ": " + it.key() + ": expected a number, text or true/false";
            return false;
        }
    }
    return true;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(const AnalyticsSettings& settings, NotificationThread& thread)
    : settings_(settings), thread_(thread) {}

// Replaces the whole set of defaults; for a repeated key the last value wins. Active values are
// untouched and still take precedence.
void LocalRemoteConfig::setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults) {
    std::lock_guard lock(mutex_);
    defaults_.clear();
    for (auto& [key, value] : defaults)
        defaults_[key] = asText(value);
}

void LocalRemoteConfig::fetch(double, std::function<void(FetchTask)> done) {
    // Cache expiry does not matter here: this service never caches.
    const FetchOutcome outcome = settings_.fetchOutcome;
    const std::filesystem::path file = settings_.valuesFile;
    // The outcome and path are copied now, so later settings changes do not affect a fetch already
    // waiting. `this` is captured bare, so the object must outlive the wait.
    thread_.after(settings_.fetchSeconds, [this, outcome, file, done = std::move(done)] {
        const double now = thread_.now() * 1e-6;
        FetchTask task = FetchTask::Completed;
        {
            std::lock_guard lock(mutex_);
            switch (outcome) {
                case FetchOutcome::Success: {
                    std::map<std::string, std::string> values;
                    std::string why;
                    // An empty path counts as a successful fetch of no values; once activated, it
                    // leaves every lookup to the defaults.
                    if (file.empty() || readValues(file, values, why)) {
                        fetched_ = std::move(values);
                        haveFetched_ = true;
                        info_ = {FetchInfo::Status::Success, FetchInfo::Failure::None, now, 0};
                    } else {
                        log::service("remote configuration: " + why);
                        task = FetchTask::Faulted;
                        // A failed fetch keeps the previous fetch time, and any earlier fetched
                        // set still waits for activation.
                        info_ = {FetchInfo::Status::Failure, FetchInfo::Failure::Error,
                                 info_.fetchTime, 0};
                    }
                    break;
                }
                case FetchOutcome::Failure:
                    task = FetchTask::Faulted;
                    info_ = {FetchInfo::Status::Failure, FetchInfo::Failure::Error, info_.fetchTime,
                             0};
                    break;
                case FetchOutcome::Cancelled:
                    task = FetchTask::Cancelled;
                    info_ = {FetchInfo::Status::Failure, FetchInfo::Failure::Other, info_.fetchTime,
                             0};
                    break;
                case FetchOutcome::Throttled:
                    task = FetchTask::Faulted;
                    // The last field lies 3600 seconds ahead: throttled at 120, it holds 3720.
                    info_ = {FetchInfo::Status::Failure, FetchInfo::Failure::Throttled,
                             info_.fetchTime, now + 3600};
                    break;
                case FetchOutcome::Pending:
                    // The task stays Completed here, so only info() tells this case from a
                    // success.
                    info_ = {FetchInfo::Status::Pending, FetchInfo::Failure::None, info_.fetchTime,
                             0};
                    break;
            }
        }
        // Called after the lock is released, because the callback may go straight to info() or
        // activateFetched(), which take the same mutex.
        done(task);
    });
}

bool LocalRemoteConfig::activateFetched() {
    std::lock_guard lock(mutex_);
    if (!haveFetched_) return false;
    // The fetched set replaces the active one rather than merging: a key it lacks falls back to
    // its default, not to its former active value. Clearing the flag makes further calls return
    // false until another fetch succeeds.
    active_ = fetched_;
    haveFetched_ = false;
    return true;
}

bool LocalRemoteConfig::lookup(const std::string& key, std::string& out) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) {
        out = it->second;
        return true;
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        out = it->second;
        return true;
    }
    return false;
}

double LocalRemoteConfig::getDouble(const std::string& key) const {
    std::string text;
    if (!lookup(key, text)) return 0;  // an unknown key reads as the type's zero
    double value = 0;
    const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12abc" stops after 12 and throws, as do empty text and
    // infinities.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        throw RemoteValueError("remote value " + key + " = \"" + text + "\" is not a number");
    return value;
}

std::string LocalRemoteConfig::getString(const std::string& key) const {
    std::string text;
    // The result is ignored because an unknown key leaves `text` empty, the same answer as a
    // stored empty string.
    lookup(key, text);
    return text;
}

bool LocalRemoteConfig::getBoolean(const std::string& key) const {
    std::string text;
    if (!lookup(key, text)) return false;
    // Matching is exact and case-sensitive, so "True" throws.
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0" || text.empty()) return false;
    throw RemoteValueError("remote value " + key + " = \"" + text + "\" is not true or false");
}

std::vector<std::string> LocalRemoteConfig::keys() const {
    std::lock_guard lock(mutex_);
    // The map merges keys present in both layers and returns them sorted; fetched values not yet
    // activated are left out.
    std::map<std::string, bool> all;
    for (const auto& [k, v] : defaults_)
        all[k] = true;
    for (const auto& [k, v] : active_)
        all[k] = true;
    std::vector<std::string> out;
    for (const auto& [k, v] : all)
        out.push_back(k);
    return out;
}

FetchInfo LocalRemoteConfig::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

}  // namespace gv
