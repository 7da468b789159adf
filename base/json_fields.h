#pragma once
// Reading the game's JSON tables: a file parsed with its position in every message, and the
// fields of one object read by name, so that a wrong, missing or unknown field stops the start
// with one line naming the file, the entry and the field.
#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/game_data.h"
#include "base/game_data_checks.h"

namespace gv::data {

using nlohmann::json;

// How a value looks in a message: short enough to stay on one line.
std::string shown(const json& value);

// Messages name files as "<folder>/<file>.json" with the data folder's own name, the way the
// files are known in the source tree ("data/levels.json").
std::string folderLabel(const std::filesystem::path& dir);

// No table of the game comes near this; a larger file is not one of them.
inline constexpr std::size_t kMostTableBytes = 64 * 1024 * 1024;

// Parses the file, a regular file of at most kMostTableBytes; throws DataError naming `file`
// (and the line and column) when it cannot.
json readFile(const std::filesystem::path& path, std::string_view file);

// The fields of one JSON object, read by name. Every read is remembered so that whatever is
// left over at the end is an unknown field, which is how typos in field names get caught.
class Fields {
public:
    Fields(const json& value, std::string_view file, std::string entry)
        : value_(value), file_(file), entry_(std::move(entry)) {
        if (!value_.is_object())
            fail(file_, entry_, "", "expected an object {...}, found " + shown(value_));
    }

    int integer(std::string_view key) { return toInt(key, "", require(key)); }

    // A whole number inside `range`, or the one-line error naming it.
    int integer(std::string_view key, data::Range range) {
        const json& v = require(key);
        const int n = toInt(key, "", v);
        if (n < range.least || n > range.most) outOfRange(key, "", range, v);
        return n;
    }

    // Checked as the file's own number before it becomes a float, so 1e300 is named as such.
    float number(std::string_view key, data::Range range) {
        return static_cast<float>(decimal(key, range));
    }

    // The file's number as it is written, for amounts a float would round (prices in cents).
    double decimal(std::string_view key, data::Range range) {
        const json& v = require(key);
        if (!v.is_number()) bad(key, "expected a number", v);
        const double n = v.get<double>();
        if (!(n >= range.least && n <= range.most)) outOfRange(key, "", range, v);
        return n;
    }

    // The same kept as a double, for seconds that are added up over a long run.
    double real(std::string_view key, data::Range range) {
        const json& v = require(key);
        if (!v.is_number()) bad(key, "expected a number", v);
        const double n = v.get<double>();
        if (!(n >= range.least && n <= range.most)) outOfRange(key, "", range, v);
        return n;
    }

    std::vector<double> reals(std::string_view key, data::Range range) {
        std::vector<double> out;
        for (const auto& [i, v] : items(key, "expected a list of numbers")) {
            if (!v.is_number()) bad(key, i + "expected a number", v);
            out.push_back(v.get<double>());
            if (!(out.back() >= range.least && out.back() <= range.most))
                outOfRange(key, i, range, v);
        }
        return out;
    }

    bool boolean(std::string_view key) {
        const json& v = require(key);
        if (!v.is_boolean()) bad(key, "expected true or false", v);
        return v.get<bool>();
    }

    std::string text(std::string_view key) {
        const json& v = require(key);
        if (!v.is_string()) bad(key, "expected text in quotes", v);
        return v.get<std::string>();
    }

    // A text that may be left out, read as "".
    std::string optionalText(std::string_view key) { return has(key) ? text(key) : std::string(); }

    // A picture: a path inside assets/ ("pictures/ui/pause.svg"), or "" when there is none.
    // Pictures are optional: they come with the art and the game draws plain shapes until then.
    std::string picture(std::string_view key) {
        std::string p = optionalText(key);
        checkPicture(key, "", p);
        return p;
    }
    std::vector<std::string> pictures(std::string_view key) {
        std::vector<std::string> out;
        if (!has(key)) return out;
        for (const auto& [i, v] : items(key, "expected a list of texts")) {
            if (!v.is_string()) bad(key, i + "expected text in quotes", v);
            out.push_back(v.get<std::string>());
            checkPicture(key, i, out.back());
        }
        return out;
    }

    std::vector<int> integers(std::string_view key) {
        std::vector<int> out;
        for (const auto& [i, v] : items(key, "expected a list of whole numbers"))
            out.push_back(toInt(key, i, v));
        return out;
    }

    std::vector<int> integers(std::string_view key, data::Range range) {
        std::vector<int> out;
        for (const auto& [i, v] : items(key, "expected a list of whole numbers")) {
            out.push_back(toInt(key, i, v));
            if (out.back() < range.least || out.back() > range.most) outOfRange(key, i, range, v);
        }
        return out;
    }

    Vec3 point(std::string_view key) { return toPoint(key, "", require(key)); }

    std::vector<Vec3> points(std::string_view key) {
        std::vector<Vec3> out;
        for (const auto& [i, v] : items(key, "expected a list of [x, y, z]"))
            out.push_back(toPoint(key, i, v));
        return out;
    }

    Product line(std::string_view key) {
        const json& v = require(key);
        if (v == "Burger") return Product::Burger;
        if (v == "HotDogs") return Product::HotDogs;
        if (v == "Chips") return Product::Chips;
        bad(key, "expected \"Burger\", \"HotDogs\" or \"Chips\"", v);
    }

    // A list of objects, each read as fields of its own: "<entry>, <word> N" in messages.
    std::vector<Fields> entries(std::string_view key, const std::string& word) {
        const json& v = list(key);
        std::vector<Fields> out;
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            out.emplace_back(v[i], file_, entry_ + ", " + word + " " + std::to_string(i + 1));
        return out;
    }

    // Seconds and other tuned numbers as a list, each inside `range`, at least one.
    std::vector<float> numbers(std::string_view key, data::Range range) {
        std::vector<float> out;
        for (const auto& [i, v] : items(key, "expected a list of numbers")) {
            if (!v.is_number()) bad(key, i + "expected a number", v);
            const double n = v.get<double>();
            if (!(n >= range.least && n <= range.most)) outOfRange(key, i, range, v);
            out.push_back(static_cast<float>(n));
        }
        if (out.empty()) bad(key, "expected at least one number", value_.at(std::string(key)));
        return out;
    }

    // [w, h], each inside `range`.
    Vec2 extent(std::string_view key, data::Range range) {
        const json& v = require(key);
        if (!v.is_array() || v.size() != 2 ||
            !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); }))
            bad(key, "expected [w, h]", v);
        for (const json& c : v) {
            const double n = c.get<double>();
            if (!(n >= range.least && n <= range.most)) outOfRange(key, "", range, v);
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }

    bool has(std::string_view key) const { return value_.contains(key); }

    // The one-line error for this entry's field `key`.
    [[noreturn]] void refuse(std::string_view key, const std::string& what) const {
        fail(file_, entry_, key, what);
    }

    // A list of objects, each read by the caller.
    const json& list(std::string_view key) {
        const json& v = require(key);
        if (!v.is_array()) bad(key, "expected a list [...]", v);
        return v;
    }

    const json& object(std::string_view key) {
        const json& v = require(key);
        if (!v.is_object()) bad(key, "expected an object {...}", v);
        return v;
    }

    // Call once every field has been read.
    void done() const {
        for (auto it = value_.begin(); it != value_.end(); ++it)
            if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
                fail(file_, entry_, it.key(), "unknown field");
    }

private:
    const json& require(std::string_view key) {
        read_.emplace_back(key);
        auto it = value_.find(key);
        if (it == value_.end()) fail(file_, entry_, key, "missing");
        return *it;
    }

    // The elements of a list field with their "entry N: " prefixes for messages.
    std::vector<std::pair<std::string, const json&>> items(std::string_view key,
                                                           const char* expected) {
        const json& v = require(key);
        if (!v.is_array()) bad(key, expected, v);
        std::vector<std::pair<std::string, const json&>> out;
        for (size_t i = 0; i < v.size(); ++i)
            out.emplace_back("entry " + std::to_string(i + 1) + ": ", v[i]);
        return out;
    }

    int toInt(std::string_view key, const std::string& prefix, const json& v) const {
        if (!v.is_number_integer()) bad(key, prefix + "expected a whole number", v);
        const bool fits =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      v.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            const bool negative = !v.is_number_unsigned() && v.get<std::int64_t>() < 0;
            bad(key, prefix + (negative ? "too small" : "too large"), v);
        }
        return v.get<int>();
    }

    // Pictures are read from under assets/ and nowhere else.
    void checkPicture(std::string_view key, const std::string& prefix, const std::string& p) const {
        if (!p.empty() && !data::isAssetPath(p))
            bad(key,
                prefix +
                    "expected a file under assets/, named by a path inside it (no \"..\", "
                    "no leading \"/\")",
                p);
    }

    Vec3 toPoint(std::string_view key, const std::string& prefix, const json& v) const {
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); }))
            bad(key, prefix + "expected [x, y, z]", v);
        const data::Range world = data::kWorldRange;
        for (const json& c : v) {
            const double n = c.get<double>();
            if (!(n >= world.least && n <= world.most))
                bad(key, prefix + "expected [x, y, z] with each between " + range(world), v);
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    static std::string range(data::Range r) {
        auto whole = [](double d) {
            std::ostringstream out;
            out << std::setprecision(10) << d;
            return out.str();
        };
        return whole(r.least) + " and " + whole(r.most);
    }

    [[noreturn]] void outOfRange(std::string_view key, const std::string& prefix, data::Range r,
                                 const json& found) const {
        fail(file_, entry_, key, prefix + shown(found) + " is not between " + range(r));
    }

    [[noreturn]] void bad(std::string_view key, const std::string& expected,
                          const json& found) const {
        fail(file_, entry_, key, expected + ", found " + shown(found));
    }

    const json& value_;
    std::string file_;
    std::string entry_;
    std::vector<std::string> read_;
};

}  // namespace gv::data
