#pragma once
// What the game asks of a remote-configuration service: defaults, one fetch, activation and
// typed reads of the active values. A provider for a real service goes behind this interface;
// the game ships a local one that serves a file.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gv {

using RemoteDefault = std::variant<double, std::string, bool>;

enum class FetchTask : std::uint8_t { Completed, Faulted, Cancelled };

struct FetchInfo {
    enum class Status : std::uint8_t { Success, Failure, Pending };
    enum class Failure : std::uint8_t { None, Throttled, Error, Other };
    Status status = Status::Pending;
    Failure failure = Failure::None;
    double fetchTime = 0;     // seconds on the service clock of the last successful fetch
    double throttledEnd = 0;  // seconds on the service clock
};

// A value that cannot be read as the asked type.
struct RemoteValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual void setDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults) = 0;
    // `done` runs on the service's thread when the fetch ends.
    virtual void fetch(double cacheExpirySeconds, std::function<void(FetchTask)> done) = 0;
    // Makes the last fetched values the active ones; false when nothing new was fetched.
    virtual bool activateFetched() = 0;
    // The active value of `key`, else its default; throw RemoteValueError when unreadable.
    virtual double getDouble(const std::string& key) const = 0;
    virtual std::string getString(const std::string& key) const = 0;
    virtual bool getBoolean(const std::string& key) const = 0;
    virtual std::vector<std::string> keys() const = 0;
    virtual FetchInfo info() const = 0;
};

}  // namespace gv
