#pragma once
// What the desktop and the browser stores share: reads come from memory, each write goes to the
// storage before it returns, and what the storage could not take is reported, kept in memory
// for play to go on, and tried again after each later write, so the storage catches up as soon
// as it has room again. A failed batch stays whole: a later write that shares a key with it goes
// together with it, all or none, while a later write of other keys is saved on its own.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_value_store.h"

namespace gv {

class DurableStore : public KeyValueStore {
public:
    using Writes = std::map<std::string, Value, std::less<>>;

    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override {
        return seen_.readInt(key, fallback);
    }
    void writeInt(std::string_view key, std::int32_t value) override {
        write(Batch().writeInt(key, value));
    }
    std::string readString(std::string_view key) const override { return seen_.readString(key); }
    void writeString(std::string_view key, std::string_view value) override {
        write(Batch().writeString(key, value));
    }
    bool hasKey(std::string_view key) const override { return seen_.hasKey(key); }
    std::map<std::string, Value> entries() const override { return {saved_.begin(), saved_.end()}; }
    std::string saveFailure() const override { return saveFailure_; }
    void write(const Batch& batch) override;

protected:
    // `loaded` is what the storage held when it was opened; `where` ends the failure line
    // ("to /home/p/store.db", "in the browser").
    DurableStore(const Writes& loaded, std::string where);

    // Every value or none; "" or why none.
    virtual std::string commit(const Writes& writes) = 0;
    const Writes& saved() const { return saved_; }

private:
    // Commits `writes` whole and counts them as saved; "" or why none of them was saved.
    std::string save(Writes& writes);

    MemoryStore seen_;  // what the game has written, saved or not
    Writes saved_;      // what the storage holds
    // Written but not yet in the storage: each a failed batch with the later ones that share a
    // key with it. No key is in two of them.
    std::vector<Writes> unsaved_;
    std::string saveFailure_;
    std::string where_;
};

}  // namespace gv
