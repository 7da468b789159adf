#pragma once
// The persisted store of ints and strings by key that every saved value lives in.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace gv {

class KeyValueStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    virtual ~KeyValueStore() = default;

    // The stored int, or `fallback` when the key is missing or holds a string.
    virtual std::int32_t readInt(std::string_view key, std::int32_t fallback) const = 0;
    std::int32_t readInt(std::string_view key) const { return readInt(key, 0); }
    // Returns once the value is durable: a crash after this loses nothing.
    virtual void writeInt(std::string_view key, std::int32_t value) = 0;
    // The stored string, or "" when missing or holding an int.
    virtual std::string readString(std::string_view key) const = 0;
    virtual void writeString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    // Every key and value, sorted by key (for dumps and tests).
    virtual std::map<std::string, Value> entries() const = 0;
};

// In memory only: tests and tools.
class MemoryStore final : public KeyValueStore {
public:
    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override;
    void writeInt(std::string_view key, std::int32_t value) override;
    std::string readString(std::string_view key) const override;
    void writeString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    std::map<std::string, Value> entries() const override {
        return {values_.begin(), values_.end()};
    }

private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace gv
