/*
 * Runs one set of expectations against both the in-memory and the SQLite store. A kind class wraps
 * each store behind store() and reopen(), so the typed tests can write, check, restart and check
 * again without knowing which one they hold. The table in semanticCases() pairs writes with the
 * state they must leave, and expectHolds() compares that state through every read call the tests
 * use. Separate tests cover the defaults of the chosen level's keys and the building of numbered
 * keys.
 */
#include "platform/key_value_store.h"
#include "tests/temp_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/save_keys.h"
#include "platform/sqlite_store.h"

namespace gv {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

namespace fs = std::filesystem;

// The stores the game can run on. reopen() is a restart: the SQLite one must come back with
// exactly what was written, the memory one simply keeps its values.
class MemoryKind {
public:
    explicit MemoryKind(const fs::path&) {}
    KeyValueStore& store() { return store_; }
    void reopen() {}

private:
    MemoryStore store_;
};

// A failed open throws instead of using an assertion, because reopen() also runs in the
// constructor, where a test has no usable store to go on with.
class SqliteKind {
public:
    explicit SqliteKind(const fs::path& dir) : file_(dir / kStoreFileName) { reopen(); }
    KeyValueStore& store() { return *store_; }
    void reopen() {
        // Lets go of the old store before the file is opened again, so the new one reads what
        // reached the file and the two never overlap. On the call from the constructor the pointer
        // is still null and this does nothing.
        store_.reset();
        StoreOpenResult opened = openSqliteStore(file_);
        if (!opened.store) throw std::runtime_error("could not open store: " + opened.error);
        // A notice counts as a failure even when a store came back, on the first open as well as
        // on a restart.
        if (!opened.notice.empty()) throw std::runtime_error("unexpected notice: " + opened.notice);
        store_ = std::move(opened.store);
    }

private:
    // Declared before store_, and set before the constructor body calls reopen(), which needs the
    // path.
    fs::path file_;
    std::unique_ptr<KeyValueStore> store_;
};

struct KindNames {
    template <typename Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, MemoryKind> ? "Memory" : "Sqlite";
    }
};

template <typename Kind>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Must stay above kind_: members are built in order and destroyed in reverse, so the directory
    // exists before the store opens in it and outlasts the store.
    TempDir dir_;
    Kind kind_{dir_.path()};
};

using Kinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(KeyValueStoreTest, Kinds, KindNames);

using Value = KeyValueStore::Value;

// What a key should hold after the writes: an int, a string, or (neither set) nothing.
struct Holds {
    std::string key;
    std::optional<std::int32_t> number;
    std::optional<std::string> text;
};

// Writes are applied in order, so a later write to the same key replaces both the value and its
// type: "five" and then 5 must leave only the number 5.
struct SemanticCase {
    const char* name;
    std::vector<std::pair<std::string, Value>> writes;
    // Every key that ends up present, plus keys that must stay missing.
    std::vector<Holds> expected;
};

Holds missing(std::string key) {
    return {std::move(key), std::nullopt, std::nullopt};
}
Holds number(std::string key, std::int32_t value) {
    return {std::move(key), value, std::nullopt};
}
Holds text(std::string key, std::string value) {
    return {std::move(key), std::nullopt, std::move(value)};
}

const std::vector<SemanticCase>& semanticCases() {
    static const std::string kLong(100000, 'x');
    static const std::vector<SemanticCase> cases = {
        {"nothing written", {}, {missing("PlayerMoney"), missing("")}},
        {"int", {{"coins", 150}}, {number("coins", 150), missing("coin")}},
        {"string", {{"name", std::string("Ada")}}, {text("name", "Ada")}},
        {"zero is a value, not a missing key", {{"zero", 0}}, {number("zero", 0)}},
        {"int limits",
         {{"min", INT32_MIN}, {"max", INT32_MAX}, {"minus", -1}},
         {number("min", INT32_MIN), number("max", INT32_MAX), number("minus", -1)}},
        {"empty string is a value", {{"empty", std::string()}}, {text("empty", "")}},
        {"int overwritten", {{"k", 1}, {"k", -2}}, {number("k", -2)}},
        {"string overwritten",
         {{"k", std::string("a")}, {"k", std::string("b")}},
         {text("k", "b")}},
        {"string replaced by int", {{"k", std::string("five")}, {"k", 5}}, {number("k", 5)}},
        {"int replaced by string", {{"k", 5}, {"k", std::string("five")}}, {text("k", "five")}},
        {"keys match exactly",
         {{"Music", 1}, {"music", 0}, {"shopItem-2", 2}, {"shopItem-20", 20}},
         {number("Music", 1), number("music", 0), number("shopItem-2", 2),
          number("shopItem-20", 20), missing("MUSIC"), missing("shopItem-"),
          missing("shopItem-2 ")}},
        {"unusual keys",
         {{"", 1},
          {"a b", 2},
          {"it's \"quoted\"", 3},
          {"'); DROP TABLE kv; --", 4},
          {"ключ-🍔", 5},
          {"%_*?", 6}},
         {number("", 1), number("a b", 2), number("it's \"quoted\"", 3),
          number("'); DROP TABLE kv; --", 4), number("ключ-🍔", 5), number("%_*?", 6),
          missing("%")}},
        {"string values",
         {{"utf8", std::string("Grillvane — 焼き鳥 🍔")},
          {"sql", std::string("x'); DELETE FROM kv; --")},
          {"control", std::string("a\nb\tc")},
          {"long", kLong}},
         {text("utf8", "Grillvane — 焼き鳥 🍔"), text("sql", "x'); DELETE FROM kv; --"),
          text("control", "a\nb\tc"), text("long", kLong)}},
    };
    return cases;
}

void expectHolds(const KeyValueStore& store, const SemanticCase& c) {
    // Collects the keys that should exist, for the comparison with entries() at the end.
    std::map<std::string, Value> present;
    for (const Holds& h : c.expected) {
        SCOPED_TRACE("key \"" + h.key + "\"");
        // Several fallbacks are tried because a single one could equal the stored value and hide a
        // mistake. A key holding 0 must give 0 for all five, while a missing key or one holding
        // "five" must give back 7 when asked with 7.
        for (std::int32_t fallback : {0, 7, -1, INT32_MIN, INT32_MAX}) {
            EXPECT_EQ(store.readInt(h.key, fallback), h.number.value_or(fallback));
        }
        EXPECT_EQ(store.readInt(h.key), h.number.value_or(0));
        EXPECT_EQ(store.readString(h.key), h.text.value_or(""));
        // Tells an empty string from a missing key, since readString() gives "" for both.
        EXPECT_EQ(store.hasKey(h.key), h.number || h.text);
        if (h.number) present.emplace(h.key, *h.number);
        if (h.text) present.emplace(h.key, *h.text);
    }
    // Compares the whole content, so a case must list each key it writes, and a stray or leftover
    // key fails it.
    EXPECT_EQ(store.entries(), present);
}

TYPED_TEST(KeyValueStoreTest, ReadsWhatWasWrittenAndFallsBackOtherwise) {
    for (const SemanticCase& c : semanticCases()) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, as keys left by an earlier case would show up in
        // entries().
        TempDir dir;
        TypeParam kind(dir.path());
        for (const auto& [key, value] : c.writes) {
            if (const auto* n = std::get_if<std::int32_t>(&value)) {
                kind.store().writeInt(key, *n);
            } else {
                kind.store().writeString(key, std::get<std::string>(value));
            }
        }
        {
            SCOPED_TRACE("before restart");
            expectHolds(kind.store(), c);
        }
        kind.reopen();
        {
            SCOPED_TRACE("after restart");
            expectHolds(kind.store(), c);
        }
    }
}

TYPED_TEST(KeyValueStoreTest, ChosenLevelKeysStartAtTheirDefaults) {
    const KeyValueStore& store = this->kind_.store();
    EXPECT_EQ(store.readInt(keys::kUnlockIngridents, keys::kUnlockIngridentsDefault), 2);
    EXPECT_EQ(store.readInt(keys::kNumberOfOrders, keys::kNumberOfOrdersDefault), 2);
    for (std::string_view key :
         {keys::kCareerLevelId, keys::kCareerGoalBallance, keys::kCareerAvailableTime,
          keys::kCareerAvailableCustomers, keys::kCareerHearts, keys::kCareerPlates, keys::kDelay,
          keys::kCanUseCandy, keys::kCanMakeChips, keys::kIsCustomers, keys::kIsCoins,
          keys::kIsTime, keys::kIsHeart, keys::kIsPlates, keys::kAvailableProducts,
          keys::kAvailableSideProducts}) {
        EXPECT_EQ(store.readInt(key), 0) << key;
        // Asked after the read, so a read that stored its fallback would be caught.
        EXPECT_FALSE(store.hasKey(key)) << key;
    }
    EXPECT_FALSE(store.hasKey(keys::kGameMode));
    EXPECT_EQ(store.readString(keys::kGameMode), "");
}

TYPED_TEST(KeyValueStoreTest, StoredValuesBeatTheDefaults) {
    // A stored 0 must not read back as the default 2.
    this->kind_.store().writeInt(keys::kUnlockIngridents, 0);
    this->kind_.store().writeInt(keys::kNumberOfOrders, 4);
    this->kind_.store().writeString(keys::kGameMode, keys::kModeCareer);
    this->kind_.reopen();
    // Fetched only after reopen(), which destroys the previous SQLite store; a reference taken
    // earlier would dangle.
    const KeyValueStore& store = this->kind_.store();
    EXPECT_EQ(store.readInt(keys::kUnlockIngridents, keys::kUnlockIngridentsDefault), 0);
    EXPECT_EQ(store.readInt(keys::kNumberOfOrders, keys::kNumberOfOrdersDefault), 4);
    EXPECT_EQ(store.readString(keys::kGameMode), "CAREER");
}

TEST(SaveKeysTest, DynamicKeyAppendsThePlainNumber) {
    struct Case {
        std::string_view prefix;
        int n;
        const char* expected;
    };
    // The dash in "shopItem-" belongs to the prefix, so 2 gives "shopItem-2". The last rows cover
    // the largest int and an empty prefix.
    const Case cases[] = {
        {keys::kStarsForLevelPrefix, 12, "StarsForLevel12"},
        {keys::kShopItemPrefix, 2, "shopItem-2"},
        {keys::kLevelUnlockedPrefix, 0, "levelUnlocked0"},
        {keys::kGiftPrefix, 100, "Gift100"},
        {keys::kCareerProductPrefix, 7, "careerProduct_7"},
        {keys::kCareerSideProductPrefix, 10, "careersideProduct_10"},
        {"x", INT_MAX, "x2147483647"},
        {"", 5, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys::dynamicKey(c.prefix, c.n), c.expected) << c.prefix << " " << c.n;
    }
}

}  // namespace
}  // namespace gv
