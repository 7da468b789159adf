/*
 * Keeps three views of the data in step: what the game reads, what the storage holds and what
 * still waits to be saved. A write updates the first at once and moves values between the other
 * two by the result of commit().
 */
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

void DurableStore::write(const Batch& batch) {
    seen_.write(batch);
    // Older unsaved values go in first and the batch overrides them: {a:1} waiting plus {a:2, b:3}
    // commits {a:2, b:3}. An empty batch still retries what waits.
    Writes writes = std::move(unsaved_);
    unsaved_.clear();
    for (const auto& [key, value] : batch.writes())
        writes.insert_or_assign(key, value);
    if (writes.empty()) return;

    const std::string failure = commit(writes);
    if (failure.empty()) {
        for (auto& [key, value] : writes)
            saved_.insert_or_assign(key, std::move(value));
        return;
    }
    // The first few keys say which write it was.
    constexpr std::size_t kKeysNamed = 4;
    std::string keys;
    for (std::size_t i = 0; i < batch.writes().size() && i < kKeysNamed; ++i)
        keys += (i ? ", \"" : "\"") + batch.writes()[i].first + "\"";
    if (batch.writes().size() > kKeysNamed)
        keys += " and " + std::to_string(batch.writes().size() - kKeysNamed) + " more";
    log::write("store: could not save " + keys + " " + where_ + ": " + failure);
    // Keeps the first failure; later ones are only logged.
    if (saveFailure_.empty()) saveFailure_ = failure;
    unsaved_ = std::move(writes);
}

}  // namespace gv
