#include "platform/web/web_store.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/durable_store.h"
#include "platform/log.h"

namespace gv {
namespace {

using Writes = DurableStore::Writes;

std::string encode(const KeyValueStore::Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return "i:" + std::to_string(*number);
    return "s:" + std::get<std::string>(value);
}

std::optional<KeyValueStore::Value> decode(std::string_view text) {
    if (text.starts_with("s:")) return KeyValueStore::Value(std::string(text.substr(2)));
    if (!text.starts_with("i:")) return std::nullopt;
    text.remove_prefix(2);
    std::int32_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return KeyValueStore::Value(number);
}

// A batch of several keys is first written whole as one entry, the journal, then key by key; a
// page closed in between finds the journal at the next open and finishes it. One entry is
// written whole or not at all, so a batch is too.
std::optional<Writes> readJournal(const std::string& text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    Writes writes;
    for (const auto& [key, raw] : doc.items()) {
        if (!raw.is_string()) return std::nullopt;
        std::optional<KeyValueStore::Value> value = decode(raw.get<std::string>());
        if (!value) return std::nullopt;
        writes.emplace(key, std::move(*value));
    }
    return writes;
}

std::string journalText(const Writes& writes) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : writes)
        doc[key] = encode(value);
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads come from memory, loaded once; each write reaches the storage area before it returns.
class AreaStore final : public DurableStore {
public:
    AreaStore(StorageArea& area, std::string space, const Writes& loaded)
        : DurableStore(loaded, "in the browser"),
          area_(area),
          prefix_(space + "/"),
          journal_(space + ".batch") {}

private:
    // Every value or none; "" or why none.
    std::string commit(const Writes& writes) override {
        std::string error;
        if (writes.size() == 1) {
            const auto& [key, value] = *writes.begin();
            return area_.set(prefix_ + key, encode(value), error) ? std::string() : error;
        }
        if (!area_.set(journal_, journalText(writes), error)) return error;
        for (auto it = writes.begin(); it != writes.end(); ++it) {
            if (area_.set(prefix_ + it->first, encode(it->second), error)) continue;
            // Put back what this batch had changed, so none of it stays. The journal goes first:
            // it holds the whole batch, so dropping it makes room for the old values.
            area_.remove(journal_);
            for (auto done = writes.begin(); done != it; ++done) {
                std::string ignored;
                if (auto old = saved().find(done->first); old != saved().end())
                    area_.set(prefix_ + done->first, encode(old->second), ignored);
                else
                    area_.remove(prefix_ + done->first);
            }
            return error;
        }
        area_.remove(journal_);
        return {};
    }

    StorageArea& area_;
    std::string prefix_, journal_;
};

}  // namespace

StoreOpenResult openAreaStore(StorageArea& area, const std::string& space) {
    const std::string prefix = space + "/";
    const std::string asidePrefix = space + ".damaged/";
    const std::string journal = space + ".batch";
    std::vector<std::string> damaged;
    auto keepAside = [&](const std::string& name, const std::string& asName,
                         const std::string& text) {
        damaged.push_back(asName);
        std::string error;
        if (area.set(asidePrefix + asName, text, error))
            area.remove(name);
        else
            log::write("store: could not keep the unreadable entry \"" + asName +
                       "\" aside: " + error);
    };

    // A batch the page was closed in the middle of is finished first.
    if (std::optional<std::string> text = area.get(journal)) {
        if (std::optional<Writes> writes = readJournal(*text)) {
            bool finished = true;
            for (const auto& [key, value] : *writes) {
                std::string error;
                finished = area.set(prefix + key, encode(value), error) && finished;
            }
            if (finished) area.remove(journal);
        } else {
            keepAside(journal, "(unfinished batch)", *text);
        }
    }

    Writes loaded;
    for (const std::string& name : area.names()) {
        if (!name.starts_with(prefix)) continue;
        const std::string key = name.substr(prefix.size());
        const std::optional<std::string> text = area.get(name);
        if (!text) continue;  // gone since the listing
        if (std::optional<KeyValueStore::Value> value = decode(*text))
            loaded.insert_or_assign(key, std::move(*value));
        else
            keepAside(name, key, *text);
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
    result.store = std::make_unique<AreaStore>(area, space, loaded);
    return result;
}

}  // namespace gv
