#include "platform/web/web_store.h"

#include <charconv>
#include <climits>
#include <map>

#include "platform/log.h"

namespace gv {
namespace {

using Cache = std::map<std::string, KeyValueStore::Value, std::less<>>;

std::optional<KeyValueStore::Value> decode(std::string_view text) {
    if (text.starts_with("s:")) return KeyValueStore::Value(std::string(text.substr(2)));
    if (!text.starts_with("i:")) return std::nullopt;
    text.remove_prefix(2);
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return KeyValueStore::Value(number);
}

class AreaStore final : public KeyValueStore {
public:
    AreaStore(StorageArea& area, std::string prefix, Cache cache)
        : area_(area), prefix_(std::move(prefix)), cache_(std::move(cache)) {}

    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return fallback;
        const auto* value = std::get_if<std::int32_t>(&it->second);
        return value ? *value : fallback;
    }
    void writeInt(std::string_view key, std::int32_t value) override {
        put(key, "i:" + std::to_string(value));
        cache_.insert_or_assign(std::string(key), Value(value));
    }
    std::string readString(std::string_view key) const override {
        auto it = cache_.find(key);
        if (it == cache_.end()) return {};
        const auto* value = std::get_if<std::string>(&it->second);
        return value ? *value : std::string();
    }
    void writeString(std::string_view key, std::string_view value) override {
        put(key, "s:" + std::string(value));
        cache_.insert_or_assign(std::string(key), Value(std::string(value)));
    }
    bool hasKey(std::string_view key) const override { return cache_.find(key) != cache_.end(); }
    std::map<std::string, Value> entries() const override { return {cache_.begin(), cache_.end()}; }

private:
    // As on the desktop, a write that cannot be kept is reported and play goes on from memory.
    void put(std::string_view key, const std::string& text) {
        std::string error;
        if (!area_.set(prefix_ + std::string(key), text, error))
            log::write("store: could not save \"" + std::string(key) +
                       "\" in the browser: " + error);
    }

    StorageArea& area_;
    std::string prefix_;
    Cache cache_;
};

}  // namespace

StoreOpenResult openAreaStore(StorageArea& area, const std::string& space) {
    const std::string prefix = space + "/";
    const std::string asidePrefix = space + ".damaged/";
    Cache cache;
    std::vector<std::string> damaged;
    for (const std::string& name : area.names()) {
        if (!name.starts_with(prefix)) continue;
        const std::string key = name.substr(prefix.size());
        const std::optional<std::string> text = area.get(name);
        if (!text) continue;  // gone since the listing
        if (std::optional<KeyValueStore::Value> value = decode(*text)) {
            cache.emplace(key, std::move(*value));
            continue;
        }
        damaged.push_back(key);
        std::string error;
        if (area.set(asidePrefix + key, *text, error))
            area.remove(name);
        else
            log::write("store: could not keep the unreadable entry \"" + key +
                       "\" aside: " + error);
    }
    StoreOpenResult result;
    if (!damaged.empty()) {
        std::string list;
        for (const std::string& key : damaged)
            list += (list.empty() ? "" : ", ") + key;
        log::write("store: unreadable entries in the browser's storage: " + list);
        result.notice = "Part of your saved game could not be read (" + list +
                        "); it was kept aside and the rest was loaded.";
    }
    result.store = std::make_unique<AreaStore>(area, prefix, std::move(cache));
    return result;
}

}  // namespace gv
