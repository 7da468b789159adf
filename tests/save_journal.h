#pragma once
// A save file watched write by write, for tests that kill the game at random moments. In the
// game's process a JournalStore stands between the game and its SQLite store and tells a pipe
// about every write: what it holds and what the game was doing (the scene, the level and its
// earnings, the billing's approvals so far, the last thing bought) before the write, and "done"
// once it has returned. On the other end a Journal reads that back, so a test knows every write
// that returned and the one that may have been under way when the process died.
//
// Lines on the pipe: "W <scene> <level> <earned> <billed> <purchase> <count>", then <count> lines
// "i <key> <number>" or "s <key> <hex>", then "A" once the write has returned.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "platform/key_value_store.h"

namespace gv::testing {

struct WriteContext {
    std::string scene = "-";
    int level = 0;               // "careerLevelID"
    int earned = 0;              // the running level's earnings, 0 outside the kitchen
    int billed = 0;              // payments the billing approved since the game started
    std::string purchase = "-";  // what the player last asked the billing for
};

struct JournalWrite {
    WriteContext context;
    std::vector<std::pair<std::string, KeyValueStore::Value>> values;
};

using SavedState = std::map<std::string, KeyValueStore::Value>;

inline void applyWrite(SavedState& state, const JournalWrite& w) {
    for (const auto& [key, value] : w.values)
        state[key] = value;
}

inline int intIn(const SavedState& state, const std::string& key) {
    auto it = state.find(key);
    if (it == state.end()) return 0;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : 0;
}

class JournalStore final : public KeyValueStore {
public:
    JournalStore(KeyValueStore& inner, int fd, std::function<WriteContext()> context)
        : inner_(inner), fd_(fd), context_(std::move(context)) {}

    using KeyValueStore::readInt;
    std::int32_t readInt(std::string_view key, std::int32_t fallback) const override {
        return inner_.readInt(key, fallback);
    }
    std::string readString(std::string_view key) const override { return inner_.readString(key); }
    bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
    std::map<std::string, Value> entries() const override { return inner_.entries(); }
    std::string saveFailure() const override { return inner_.saveFailure(); }

    void writeInt(std::string_view key, std::int32_t value) override {
        Batch b;
        b.writeInt(key, value);
        write(b);
    }
    void writeString(std::string_view key, std::string_view value) override {
        Batch b;
        b.writeString(key, value);
        write(b);
    }
    void write(const Batch& batch) override {
        const WriteContext c = context_();
        std::ostringstream out;
        out << "W " << c.scene << ' ' << c.level << ' ' << c.earned << ' ' << c.billed << ' '
            << c.purchase << ' ' << batch.writes().size() << '\n';
        for (const auto& [key, value] : batch.writes()) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                out << "i " << key << ' ' << *i << '\n';
            } else {
                out << "s " << key << ' ';
                static const char* kHex = "0123456789abcdef";
                for (unsigned char ch : std::get<std::string>(value))
                    out << kHex[ch >> 4] << kHex[ch & 15];
                out << '\n';
            }
        }
        send(out.str());
        inner_.write(batch);
        send("A\n");
    }

private:
    void send(const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(5);  // the test has gone: nothing left to report to
            at += static_cast<std::size_t>(n);
        }
    }

    KeyValueStore& inner_;
    int fd_;
    std::function<WriteContext()> context_;
};

// The parent's side: fed the pipe's bytes as they come.
class Journal {
public:
    // Every write that returned, in order, and the one under way when the stream stopped.
    std::vector<JournalWrite> done;
    std::optional<JournalWrite> underWay;

    // False with `error` set when the stream is not in the format above.
    bool feed(const char* data, std::size_t n) {
        buffer_.append(data, n);
        std::size_t end;
        while ((end = buffer_.find('\n')) != std::string::npos) {
            const std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line_(line)) return false;
        }
        return true;
    }
    const std::string& error() const { return error_; }

private:
    bool line_(const std::string& line) {
        std::istringstream in(line);
        char kind = 0;
        in >> kind;
        if (kind == 'W') {
            if (underWay || left_ != 0) return bad(line);
            JournalWrite w;
            in >> w.context.scene >> w.context.level >> w.context.earned >> w.context.billed >>
                w.context.purchase >> left_;
            if (!in) return bad(line);
            underWay = std::move(w);
            return true;
        }
        if (kind == 'i' || kind == 's') {
            if (!underWay || left_ == 0) return bad(line);
            std::string key, text;
            in >> key >> text;
            if (kind == 'i') {
                underWay->values.emplace_back(key, static_cast<std::int32_t>(std::stol(text)));
            } else {
                std::string bytes;
                for (std::size_t i = 0; i + 1 < text.size(); i += 2)
                    bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
                underWay->values.emplace_back(key, bytes);
            }
            --left_;
            return true;
        }
        if (kind == 'A') {
            if (!underWay || left_ != 0) return bad(line);
            done.push_back(std::move(*underWay));
            underWay.reset();
            return true;
        }
        return bad(line);
    }
    bool bad(const std::string& line) {
        error_ = "journal line out of place: '" + line + "'";
        return false;
    }

    std::string buffer_;
    int left_ = 0;
    std::string error_;
};

}  // namespace gv::testing
