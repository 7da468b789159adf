#include "platform/durable_store.h"

#include <utility>

#include "platform/log.h"

namespace gv {

DurableStore::DurableStore(const Writes& loaded, std::string where)
    : saved_(loaded), where_(std::move(where)) {
    Batch all;
    for (const auto& [key, value] : loaded) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            all.writeInt(key, *number);
        else
            all.writeString(key, std::get<std::string>(value));
    }
    seen_.write(all);
}

std::string DurableStore::save(Writes& writes) {
    std::string failure = commit(writes);
    if (failure.empty())
        for (auto& [key, value] : writes)
            saved_.insert_or_assign(key, std::move(value));
    return failure;
}

void DurableStore::write(const Batch& batch) {
    seen_.write(batch);
    if (batch.writes().empty()) return;
    // The unsaved batches this one shares a key with go with it, all or none: it may have been
    // made from their values (a balance read back and changed), so it must not be saved without
    // them.
    Writes writes;
    auto shares = [&](const Writes& group) {
        for (const auto& [key, value] : batch.writes())
            if (group.contains(key)) return true;
        return false;
    };
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        if (shares(*it)) {
            writes.merge(*it);
            it = unsaved_.erase(it);
        } else {
            ++it;
        }
    for (const auto& [key, value] : batch.writes())
        writes.insert_or_assign(key, value);

    if (const std::string failure = save(writes); !failure.empty()) {
        // The first few keys say which write it was.
        constexpr std::size_t kKeysNamed = 4;
        std::string keys;
        for (std::size_t i = 0; i < batch.writes().size() && i < kKeysNamed; ++i)
            keys += (i ? ", \"" : "\"") + batch.writes()[i].first + "\"";
        if (batch.writes().size() > kKeysNamed)
            keys += " and " + std::to_string(batch.writes().size() - kKeysNamed) + " more";
        log::write("store: could not save " + keys + " " + where_ + ": " + failure);
        if (saveFailure_.empty()) saveFailure_ = failure;
        unsaved_.push_back(std::move(writes));
        return;
    }
    // The storage took this write: it may have room for what it refused before.
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        it = save(*it).empty() ? unsaved_.erase(it) : it + 1;
}

}  // namespace gv
