/*
 * Gathers writes into batches and keeps typed values in an in-memory map. A batch only collects
 * owned copies of keys and values in call order; the map changes once the batch is passed to the
 * store's write.
 */
#include "platform/key_value_store.h"

namespace gv {

KeyValueStore::Batch& KeyValueStore::Batch::writeInt(std::string_view key, std::int32_t value) {
    writes_.emplace_back(std::string(key), Value(value));
    return *this;
}

KeyValueStore::Batch& KeyValueStore::Batch::writeString(std::string_view key,
                                                        std::string_view value) {
    writes_.emplace_back(std::string(key), Value(std::string(value)));
    return *this;
}

std::int32_t MemoryStore::readInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the entry holds the other type, so a stored string "5" is not
    // converted and the caller gets the fallback.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

void MemoryStore::writeInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
}

std::string MemoryStore::readString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string();
}

void MemoryStore::writeString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryStore::write(const Batch& batch) {
    // Applied in call order, so a key batched as 1 and then as 2 ends up as 2.
    for (const auto& [key, value] : batch.writes())
        values_.insert_or_assign(key, value);
}

bool MemoryStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

}  // namespace gv
