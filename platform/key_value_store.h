#pragma once
// The persisted store of ints and strings by key that every saved value lives in.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gv {

class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // Values that belong together (a chosen level's record, a purchase and what it grants),
    // written all or none by write(batch). A key written twice keeps its last value.
    class Batch {
    public:
        Batch& writeInt(std::string_view key, std::int32_t value);
        Batch& writeString(std::string_view key, std::string_view value);
        const std::vector<std::pair<std::string, Value>>& writes() const { return writes_; }

    private:
        std::vector<std::pair<std::string, Value>> writes_;
    };

    virtual ~KeyValueStore() = default;

    // The stored int, or `fallback` when the key is missing or holds a string.
    virtual std::int32_t readInt(std::string_view key, std::int32_t fallback) const = 0;
    std::int32_t readInt(std::string_view key) const { return readInt(key, 0); }
    // Returns once the value is durable: a crash after this loses nothing.
    virtual void writeInt(std::string_view key, std::int32_t value) = 0;
    // The stored string, or "" when missing or holding an int.
    virtual std::string readString(std::string_view key) const = 0;
    virtual void writeString(std::string_view key, std::string_view value) = 0;
    // Every value of the batch or, when the disk takes none of them, none: a crash or a full disk
    // never leaves half of it saved. Later reads see all of them either way.
    virtual void write(const Batch& batch) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Every key and value that is saved, sorted by key (for dumps and tests). After a failed
    // write this is what the disk holds, not what the game has seen since.
    virtual std::map<std::string, Value> entries() const = 0;
    // "" while every write has reached the disk; otherwise why the first that did not failed
    // ("database or disk is full"). The game carries on from what it wrote.
    virtual std::string saveFailure() const { return {}; }
};

// In memory only: tests and tools.
class MemoryStore final : public KeyValueStore {
public:
    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    std::string readString(std::string_view key) const override;
    void writeString(std::string_view key, std::string_view value) override;
    void write(const Batch& batch) override;
    bool hasKey(std::string_view key) const override;
    std::map<std::string, Value> entries() const override {
        return {values_.begin(), values_.end()};
    }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace gv
