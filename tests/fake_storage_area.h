#pragma once
// A page's storage for the browser store's tests: it lives as long as the test, so a "reload" is
// a second open on it, and it can be made full, given a quota, or closed in the middle of a
// write.
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/web_store.h"

namespace gv::testing {

class FakeArea final : public StorageArea {
public:
    std::map<std::string, std::string> entries;
    bool full = false;  // every write refused, as a browser's storage quota does
    // Bytes of names and values the storage may hold, as a browser's quota counts them.
    std::size_t quota = std::numeric_limits<std::size_t>::max();
    int closesAfter = -1;  // when 0, the page closes before the next write (-1: never)
    int sets = 0;
    struct PageClosed {};

    std::vector<std::string> names() const override {
        std::vector<std::string> out;
        for (const auto& [name, value] : entries)
            out.push_back(name);
        return out;
    }
    std::optional<std::string> get(const std::string& name) const override {
        auto it = entries.find(name);
        if (it == entries.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& name, const std::string& value, std::string& error) override {
        if (closesAfter == 0) throw PageClosed{};
        if (closesAfter > 0) --closesAfter;
        ++sets;
        const auto it = entries.find(name);
        const std::size_t after = used() -
                                  (it == entries.end() ? 0 : name.size() + it->second.size()) +
                                  name.size() + value.size();
        if (full || after > quota) {
            error = "QuotaExceededError: the quota has been exceeded";
            return false;
        }
        entries[name] = value;
        return true;
    }
    void remove(const std::string& name) override { entries.erase(name); }
    std::size_t used() const {
        std::size_t bytes = 0;
        for (const auto& [name, value] : entries)
            bytes += name.size() + value.size();
        return bytes;
    }
};

}  // namespace gv::testing
