#include "platform/web/web_store.h"

#include <charconv>
#include <climits>
#include <map>

#include "platform/log.h"

namespace gv {
namespace {

std::optional<KeyValueStore::Value> decode(std::string_view text) {
    if (text.starts_with("s:")) return KeyValueStore::Value(std::string(text.substr(2)));
    if (!text.starts_with("i:")) return std::nullopt;
    text.remove_prefix(2);
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return KeyValueStore::Value(number);
}

// Reads come from memory, loaded once; each write reaches the storage area before it returns.
class AreaStore final : public KeyValueStore {
public:
    AreaStore(StorageArea& area, std::string prefix, MemoryStore loaded)
        : area_(area), prefix_(std::move(prefix)), memory_(std::move(loaded)) {}

    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override {
        return memory_.readInt(key, fallback);
    }
    void writeInt(std::string_view key, std::int32_t value) override {
        put(key, "i:" + std::to_string(value));
        memory_.writeInt(key, value);
    }
    std::string readString(std::string_view key) const override { return memory_.readString(key); }
    void writeString(std::string_view key, std::string_view value) override {
        put(key, "s:" + std::string(value));
        memory_.writeString(key, value);
    }
    bool hasKey(std::string_view key) const override { return memory_.hasKey(key); }
    std::map<std::string, Value> entries() const override { return memory_.entries(); }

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
    MemoryStore memory_;
};

}  // namespace

StoreOpenResult openAreaStore(StorageArea& area, const std::string& space) {
    const std::string prefix = space + "/";
    const std::string asidePrefix = space + ".damaged/";
    MemoryStore loaded;
    std::vector<std::string> damaged;
    for (const std::string& name : area.names()) {
        if (!name.starts_with(prefix)) continue;
        const std::string key = name.substr(prefix.size());
        const std::optional<std::string> text = area.get(name);
        if (!text) continue;  // gone since the listing
        if (std::optional<KeyValueStore::Value> value = decode(*text)) {
            if (auto* number = std::get_if<std::int32_t>(&*value))
                loaded.writeInt(key, *number);
            else
                loaded.writeString(key, std::get<std::string>(*value));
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
    result.store = std::make_unique<AreaStore>(area, prefix, std::move(loaded));
    return result;
}

}  // namespace gv
