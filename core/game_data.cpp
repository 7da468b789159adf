/*
 * Loads the game's tables from a folder of JSON files and returns either the complete data or one
 * message saying which file, entry and field was wrong. A file is scanned and parsed, its entries
 * are read by name through Fields, and the fill overload for the record type copies them over. A
 * separate check then looks at the finished table, in some cases against tables loaded before it,
 * so the order of loading matters. The first failure ends the load and surfaces in loadGameData as
 * the message.
 */
#include "core/game_data.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/game_data_checks.h"
#include "core/operations.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using data::DataError;
using data::fail;
using nlohmann::json;

// How a value looks in a message: short enough to stay on one line.
std::string shown(const json& value) {
    std::string text = value.dump();
    // 37 characters and three dots make 40 again, so no shortened value is longer than the longest
    // one shown whole.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// The fields of one JSON object, read by name. Every read is remembered so that whatever is
// left over at the end is an unknown field, which is how typos in field names get caught.
class Fields {
public:
    // Anything but an object is refused at once, so the lookups by key further down can rely on
    // having one.
    Fields(const json& value, std::string_view file, std::string entry)
        : value_(value), file_(file), entry_(std::move(entry)) {
        if (!value_.is_object())
            fail(file_, entry_, "", "expected an object {...}, found " + shown(value_));
    }

    int integer(std::string_view key) { return toInt(key, "", require(key)); }

    // A whole number inside `range`, or the one-line error naming it.
    int integer(std::string_view key, data::Range range) {
        // Takes the value itself as well as the number, since the error message prints it as the
        // file has it.
        const json& v = require(key);
        const int n = toInt(key, "", v);
        if (n < range.least || n > range.most) outOfRange(key, "", range, v);
        return n;
    }

    // Checked as the file's own number before it becomes a float, so 1e300 is named as such.
    float number(std::string_view key, data::Range range) {
        const json& v = require(key);
        if (!v.is_number()) bad(key, "expected a number", v);
        const double n = v.get<double>();
        // Written as a negated test so that a NaN, for which both comparisons are false, would be
        // refused too.
        if (!(n >= range.least && n <= range.most)) outOfRange(key, "", range, v);
        return static_cast<float>(n);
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

    // Pictures are optional: they come with the art and the game draws plain shapes until then.
    std::string optionalText(std::string_view key) { return has(key) ? text(key) : std::string(); }

    std::vector<int> integers(std::string_view key) {
        std::vector<int> out;
        // Here i is the message prefix, such as "entry 3: ", and not an index. An empty list
        // passes and gives an empty vector.
        for (const auto& [i, v] : items(key, "expected a list of whole numbers"))
            out.push_back(toInt(key, i, v));
        return out;
    }

    // With a range of 1 to 5, the list [2, 9] is refused with "entry 2: 9 is not between 1 and 5".
    std::vector<int> integers(std::string_view key, data::Range range) {
        std::vector<int> out;
        for (const auto& [i, v] : items(key, "expected a list of whole numbers")) {
            out.push_back(toInt(key, i, v));
            if (out.back() < range.least || out.back() > range.most) outOfRange(key, i, range, v);
        }
        return out;
    }

    std::vector<std::string> optionalTexts(std::string_view key) {
        std::vector<std::string> out;
        if (!has(key)) return out;
        for (const auto& [i, v] : items(key, "expected a list of texts")) {
            if (!v.is_string()) bad(key, i + "expected text in quotes", v);
            out.push_back(v.get<std::string>());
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

    // Spelling and case must match exactly. A value of another type equals none of the three and
    // ends in bad, which does not return, so no return is needed after it.
    Product line(std::string_view key) {
        const json& v = require(key);
        if (v == "Burger") return Product::Burger;
        if (v == "HotDogs") return Product::HotDogs;
        if (v == "Chips") return Product::Chips;
        bad(key, "expected \"Burger\", \"HotDogs\" or \"Chips\"", v);
    }

    // A list of objects, each read as fields of its own: "<entry>, <word> N" in messages.
    std::vector<Fields> entries(std::string_view key, const std::string& word) {
        // With "panel 2" as this object's entry and "item" as the word, the third element is named
        // "panel 2, item 3" in messages. Each element gets its own record of fields read, so the
        // caller must call done on each one; done on the outer object does not look inside them.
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
        // Unlike the other list readers, this one refuses an empty list. The key was recorded when
        // items read it, so the value is fetched directly here just for the message.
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
            // The whole pair goes into the message, so both numbers are seen even when only one is
            // out of range.
            if (!(n >= range.least && n <= range.most)) outOfRange(key, "", range, v);
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }

    // Asks without marking the key as read. A field found this way must still go through one of
    // the readers, or done refuses it as unknown.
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
        // A misspelt optional field ends up here, since nothing asked for that spelling. A
        // misspelt required one fails earlier, as missing under its right name.
        for (auto it = value_.begin(); it != value_.end(); ++it)
            if (std::find(read_.begin(), read_.end(), it.key()) == read_.end())
                fail(file_, entry_, it.key(), "unknown field");
    }

private:
    // The readers all fetch their field through here, because the name recorded is what done
    // compares with. A reader that went round it would have its own field refused as unknown. The
    // reference returned points into the JSON and is not a copy.
    const json& require(std::string_view key) {
        read_.emplace_back(key);
        auto it = value_.find(key);
        if (it == value_.end()) fail(file_, entry_, key, "missing");
        return *it;
    }

    // The elements of a list field with their "entry N: " prefixes for messages.
    std::vector<std::pair<std::string, const json&>> items(std::string_view key,
                                                           const char* expected) {
        // The pairs refer to the elements in place, so they are good only while the JSON lives.
        // Numbers in the prefixes count from 1, as a person would count entries in the file.
        const json& v = require(key);
        if (!v.is_array()) bad(key, expected, v);
        std::vector<std::pair<std::string, const json&>> out;
        for (size_t i = 0; i < v.size(); ++i)
            out.emplace_back("entry " + std::to_string(i + 1) + ": ", v[i]);
        return out;
    }

    int toInt(std::string_view key, const std::string& prefix, const json& v) const {
        // 3.0 is refused as well, because the parser stores it as floating point. So is a whole
        // number too big for 64 bits, which it stores the same way.
        if (!v.is_number_integer()) bad(key, prefix + "expected a whole number", v);
        // The parser keeps a whole number without a minus sign as unsigned and a negative one as
        // signed, so each is compared in its own type before it is narrowed. 3000000000 takes the
        // unsigned branch and is too large; -3000000000 takes the signed one and is too small.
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

    Vec3 toPoint(std::string_view key, const std::string& prefix, const json& v) const {
        if (!v.is_array() || v.size() != 3 ||
            !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); }))
            bad(key, prefix + "expected [x, y, z]", v);
        // One range serves x, y and z alike, and the message prints the whole point.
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
            // Ten digits let a limit of 1000000 print in full, where the stream's usual six would
            // give 1e+06; 0.5 still prints as 0.5.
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

    // A reference, not a copy: the JSON must outlive this object, which is why callers keep it in
    // a named local while they read. The file and entry names are copies.
    const json& value_;
    std::string file_;
    std::string entry_;
    std::vector<std::string> read_;
};

// nlohmann reports the last byte it read, counted from 1; turn that into a line and a column,
// both counted from 1, so the message points at the spot in an editor.
std::pair<size_t, size_t> lineAndColumn(const std::string& text, size_t byte) {
    const size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, end - lineStart + 1};
}

// Refuses an object that names a key twice: the parser would keep the last silently, and a
// designer's edit to the first would do nothing. Follows where it is, for the message.
class DuplicateKeys {
public:
    explicit DuplicateKeys(std::string_view file) : file_(file) {}

    // The parser calls this as it reads, and returning true tells it to keep the value. The depth
    // it passes is ignored, because open_ holds the nesting together with the keys and counts the
    // message needs.
    bool operator()(int, json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // The new list or object is itself an element of the list around it, so it is
                // counted before its own level is opened. The other way round, a list would count
                // itself.
                countElement();
                open_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                if (!open_.empty()) open_.pop_back();
                break;
            case Event::key: {
                // A key is reported only inside an object, so there is an open level and it is
                // that object.
                Level& object = open_.back();
                object.key = parsed.get<std::string>();
                if (!object.keys.insert(object.key).second)
                    data::fail(file_, where(), object.key, "named twice in one object");
                break;
            }
            case Event::value:
                countElement();
                break;
        }
        return true;
    }

private:
    struct Level {
        bool isList;
        int elements;                // in a list: how many so far
        std::set<std::string> keys;  // in an object: the keys so far
        std::string key;             // in an object: the latest
    };

    void countElement() {
        // Values directly in an object are named by their key and need no count, and the outermost
        // value has nothing around it.
        if (!open_.empty() && open_.back().isList) ++open_.back().elements;
    }

    // "levels, entry 12" for a key of the twelfth level.
    std::string where() const {
        std::string out;
        // Stops short of the innermost level, whose key goes to fail separately as the field.
        // Inside a level entry, open_ holds the top object, the list and the entry; the first
        // gives "levels" and the second the entry's number.
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Level& level = open_[i];
            if (!out.empty()) out += ", ";
            out += level.isList ? "entry " + std::to_string(level.elements) : level.key;
        }
        return out;
    }

    std::string file_;
    // From the outermost to the innermost, one for each list or object not yet closed.
    std::vector<Level> open_;
};

json readFile(const fs::path& path, std::string_view file) {
    // Passing an error code makes the test answer false instead of throwing, so a path that cannot
    // be examined is reported the same way as a missing file.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) fail(file, "", "", "not found at " + path.string());
    // Binary mode keeps the bytes as they are on disk, with no translation of line ends, so
    // positions in the text match the file.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) fail(file, "", "", "cannot be read");
    // No table nests deeper than a few levels; refusing absurd depths up front keeps the parser
    // and the value's destruction, both recursive, from running out of stack.
    constexpr int kMaxDepth = 64;
    int depth = 0;
    // Brackets inside quotes do not nest, so the scan has to know when it is in a string: {"a":
    // "[["} reaches a depth of 1, not 3.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // The character after a backslash is passed over whatever it is, so an escaped quote
            // does not end the string and an escaped backslash does not escape what follows it.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // The 64th open bracket passes and the 65th is refused. The position is i + 1 because
            // lineAndColumn counts bytes from 1.
            if (++depth > kMaxDepth) {
                const auto [line, column] = lineAndColumn(text, i + 1);
                fail(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                     "", "nested more than " + std::to_string(kMaxDepth) + " deep");
            }
        } else if (ch == ']' || ch == '}') {
            // A stray closing bracket can take the depth below zero. That does no harm, as the
            // parser stops at that bracket and reports it.
            --depth;
        }
    }
    // A parse_error is also a json::exception, so its handler has to come first to add the line
    // and column.
    try {
        return json::parse(text, DuplicateKeys(file));
    } catch (const json::parse_error& e) {
        // nlohmann's text repeats its own position; keep only what went wrong.
        std::string what = e.what();
        if (const size_t at = what.find("parse error"); at != std::string::npos)
            if (const size_t colon = what.find(": ", at); colon != std::string::npos)
                what = what.substr(colon + 2);
        const auto [line, column] = lineAndColumn(text, e.byte);
        fail(file, "line " + std::to_string(line) + ", column " + std::to_string(column), "", what);
    } catch (const json::exception& e) {
        // A well-formed number too large for a double, for one: nlohmann says which.
        std::string what = e.what();
        // Drops the bracketed id at the front of the library's text and keeps the sentence after
        // it.
        if (const size_t close = what.find("] "); close != std::string::npos)
            what = what.substr(close + 2);
        fail(file, "", "", what);
    }
}

// Opens `name`.json, whose top level is an object with the one field `name`, and returns that
// field's value: the list of entries, or the kitchen object.
json readTable(const fs::path& dir, const std::string& file, const char* name, bool isList) {
    // The path is built from the folder and table name, while file is only the label used in
    // messages.
    const json root = readFile(dir / (std::string(name) + ".json"), file);
    Fields top(root, file, "");
    // Copied out, because root ends with this function and the caller goes on reading the value.
    json value = isList ? top.list(name) : top.object(name);
    top.done();
    return value;
}

std::string entryName(const char* word, size_t index) {
    return std::string(word) + " " + std::to_string(index + 1);
}

// A list table: each entry is read into a T by its `fill`, which must name every field the
// entry has (Fields::done refuses the rest).
template <class T>
std::vector<T> readList(const fs::path& dir, const std::string& file, const char* table,
                        const char* word) {
    // Stays in scope for the whole loop, as each Fields below refers into it.
    const json list = readTable(dir, file, table, true);
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], file, entryName(word, i));
        T item;
        // The type of item picks the overload. These are defined further down and are found when
        // the template is instantiated, because Fields lives in the same namespace as they do.
        fill(f, item);
        f.done();
        out.push_back(std::move(item));
    }
    return out;
}

// Only the pictures may be left out; any other field missing from an entry stops the load. Ids are
// read as plain whole numbers and are not compared with other entries here, which needs the whole
// list.
void fill(Fields& f, IngredientKind& k) {
    k.factoryID = f.integer("factoryID");
    k.name = f.text("name");
    k.line = f.line("line");
    k.raw = f.boolean("raw");
    k.factoryCheckID = f.integer("factoryCheckID");
    k.PrevObjId = f.integers("PrevObjId");
    k.isInSequence = f.boolean("isInSequence");
    k.prices = f.integers("prices", data::kPriceRange);
    k.priceKey = f.text("priceKey");
    k.color = f.text("color");
    k.dispenserPicture = f.optionalText("dispenserPicture");
    k.pictures = f.optionalTexts("pictures");
    k.cookingPictures = f.optionalTexts("cookingPictures");
    k.nextImg = f.optionalTexts("nextImg");
}

// Follows the same pattern as for ingredients: the three pictures are optional and the rest is
// required. Each price is held to the range ingredient prices have.
void fill(Fields& f, SideKind& s) {
    s.sideReqID = f.integer("sideReqID");
    s.name = f.text("name");
    s.machineFilled = f.boolean("machineFilled");
    s.prices = f.integers("prices", data::kPriceRange);
    s.priceKey = f.text("priceKey");
    s.color = f.text("color");
    s.picture = f.optionalText("picture");
    s.iconPicture = f.optionalText("iconPicture");
    s.fillPicture = f.optionalText("fillPicture");
}

void fill(Fields& f, ProductRecipe& p) {
    p.number = f.integer("number");
    p.name = f.text("name");
    p.line = f.line("line");
    p.ingredientsIDs = f.integers("ingredientsIDs");
    p.iconKey = f.text("iconKey");
    p.iconPictures = f.optionalTexts("iconPictures");
}

void fill(Fields& f, CustomerLook& c) {
    c.customerId = f.integer("customerId", data::kCustomerIdRange);
    c.name = f.text("name");
    c.customerPatience = f.number("customerPatience", data::kPatienceRange);
    c.color = f.text("color");
    c.bodyPicture = f.optionalText("bodyPicture");
    c.headPicture = f.optionalText("headPicture");
    c.armLeftPicture = f.optionalText("armLeftPicture");
    c.armRightPicture = f.optionalText("armRightPicture");
    c.expressionPictures = f.optionalTexts("expressionPictures");
}

void fill(Fields& f, PanelItem& it) {
    it.name = f.text("name");
    if (it.name.empty()) f.refuse("name", "an item needs a name: scripts find it by it");
    it.parent = f.optionalText("parent");
    it.position = f.point("position");
    // Where has guards a read, a missing field leaves the value the item was created with.
    if (f.has("size")) it.size = f.extent("size", data::kPanelSizeRange);
    it.color = f.optionalText("color");
    // A colour left out and one given as "" come to the same: neither is tested for its form.
    if (!it.color.empty() && !data::isColor(it.color))
        f.refuse("color", "\"" + it.color + "\" is not a colour of the form \"#rrggbb\"");
    if (f.has("alpha")) it.alpha = f.number("alpha", data::kAlphaRange);
    it.picture = f.optionalText("picture");
    if (f.has("tint")) it.tint = f.boolean("tint");
    it.text = f.optionalText("text");
    if (f.has("fontSize")) it.fontSize = f.number("fontSize", data::kFontSizeRange);
    it.textColor = f.optionalText("textColor");
    if (!it.textColor.empty() && !data::isColor(it.textColor))
        f.refuse("textColor", "\"" + it.textColor + "\" is not a colour of the form \"#rrggbb\"");
    if (f.has("collider")) it.collider = f.boolean("collider");
    it.button = f.optionalText("button");
    // Testing the name at load time turns a typo into a message about this item, instead of a
    // button that fails when pressed.
    if (!it.button.empty() && !ops::isButtonOperation(it.button))
        f.refuse("button", "\"" + it.button + "\" is not an operation a button can call");
    if (f.has("active")) it.active = f.boolean("active");
    // An item with no colour, picture, text or collider, such as one that only serves as a parent,
    // may stay without a size. A button name alone does not make one necessary.
    const bool shown = !it.color.empty() || !it.picture.empty() || !it.text.empty() || it.collider;
    if (shown && !(it.size.x > 0 && it.size.y > 0))
        f.refuse("size", "its image, text or collider needs a size above 0");
}

void fill(Fields& f, PanelTable& p) {
    p.name = f.text("name");
    for (Fields& itemFields : f.entries("items", "item")) {
        PanelItem it;
        fill(itemFields, it);
        // Items are added one by one, so the search sees only the earlier ones. That finds a
        // repeated name, and it makes a parent come before its children, so no item can be its own
        // parent and no chain of parents can form a loop.
        if (p.item(it.name))
            itemFields.refuse("name", "\"" + it.name + "\" is already an item of this panel");
        if (!it.parent.empty() && !p.item(it.parent))
            itemFields.refuse("parent",
                              "\"" + it.parent + "\" is not an earlier item of this panel");
        // Called for each item, as the panel's own done does not look inside the list.
        itemFields.done();
        p.items.push_back(std::move(it));
    }
}

KitchenLayout readKitchen(const fs::path& dir, const std::string& file) {
    const json value = readTable(dir, file, "kitchen", false);
    // The kitchen is a single object and not a list, so this function does by hand what readList
    // does for an entry, including the closing call to done.
    Fields f(value, file, "kitchen");
    KitchenLayout k;
    k.spawnPoint = f.point("spawnPoint");
    k.seats = f.points("seats");
    k.seatedHeight = f.number("seatedHeight", data::kSeatedHeightRange);
    k.burgerGrills = f.points("burgerGrills");
    k.hotDogGrills = f.points("hotDogGrills");
    k.chipsFryers = f.points("chipsFryers");
    k.burgerPlates = f.points("burgerPlates");
    k.hotDogPlates = f.points("hotDogPlates");
    k.chipsPlates = f.points("chipsPlates");
    k.coffeeMakers = f.points("coffeeMakers");
    k.readySideHolders = f.points("readySideHolders");
    k.dispensers = f.points("dispensers");
    k.dispenserKinds = f.integers("dispenserKinds");
    k.trashBin = f.point("trashBin");
    k.candyJar = f.point("candyJar");
    k.shopItems = f.points("shopItems");
    k.hotDogGrillsAtStart = f.integer("hotDogGrillsAtStart");
    k.hotDogPlatesAtStart = f.integer("hotDogPlatesAtStart");
    // These four lists must each hold at least one time, because numbers refuses an empty list.
    // The lists of points above may be empty as far as this function goes.
    k.burgerCookTimes = f.numbers("burgerCookTimes", data::kStationTimeRange);
    k.hotDogCookTimes = f.numbers("hotDogCookTimes", data::kStationTimeRange);
    k.chipsCookTimes = f.numbers("chipsCookTimes", data::kStationTimeRange);
    k.drinkFillTimes = f.numbers("drinkFillTimes", data::kStationTimeRange);
    f.done();
    return k;
}

// The goal amounts are required and held to their ranges whatever the flags at the end say, so a
// level with isHeart false must still give careerHearts.
void fill(Fields& f, LevelRecord& l) {
    l.levelID = f.integer("levelID");
    l.Customerdelay = f.integer("Customerdelay", data::kCustomerDelayRange);
    l.careerGoalBallance = f.integer("careerGoalBallance", data::kMoneyGoalRange);
    l.careerAvailableTime = f.integer("careerAvailableTime", data::kLevelTimeRange);
    l.careerAvailableCustomers = f.integer("careerAvailableCustomers", data::kLevelCountGoalRange);
    l.careerHearts = f.integer("careerHearts", data::kLevelCountGoalRange);
    l.careerPlates = f.integer("careerPlates", data::kLevelCountGoalRange);
    l.canUseCandy = f.boolean("canUseCandy");
    l.canMakeChips = f.boolean("canMakeChips");
    l.availableProducts = f.integers("availableProducts");
    l.sideReqId = f.integers("sideReqId");
    l.numberOfOrders = f.integer("numberOfOrders");
    l.UnlockIngridents = f.integer("UnlockIngridents");
    l.isCustomers = f.boolean("isCustomers");
    l.isCoins = f.boolean("isCoins");
    l.isTime = f.boolean("isTime");
    l.isHeart = f.boolean("isHeart");
    l.isPlates = f.boolean("isPlates");
}

void fill(Fields& f, UpgradeItem& u) {
    u.ObjectString = f.text("ObjectString");
    u.ItemName = f.text("ItemName");
    u.SingleProfit = f.boolean("SingleProfit");
    u.isProfit = f.boolean("isProfit");
    u.MaxItems = f.integer("MaxItems", data::kUpgradeLevelRange);
    // Prices, Gems and Upgrades are read one after the other, and their lengths are compared
    // neither with each other nor with MaxItems here.
    u.Prices = f.integers("Prices", data::kUpgradePriceRange);
    u.Gems = f.integers("Gems", data::kUpgradeGemRange);
    u.Upgrades = f.integers("Upgrades", data::kUpgradeValueRange);
    u.UnlockedLevel = f.integer("UnlockedLevel", {1, data::kLevelCount});
    u.ItemSprites = f.optionalTexts("ItemSprites");
}

// Messages name files as "<folder>/<file>.json" with the data folder's own name, the way the
// files are known in the source tree ("data/levels.json").
std::string folderLabel(const fs::path& dir) {
    std::error_code ec;
    // Made absolute first so that "." still gives the folder's real name; if that fails, the path
    // is used as it was given.
    fs::path p = fs::absolute(dir, ec).lexically_normal();
    if (ec) p = dir.lexically_normal();
    // A path such as "data/" has an empty last part, so one step up gives "data". The first test
    // stops the loop at a root like "/", whose parent is itself and would keep it going for ever.
    while (p.has_relative_path() && p.filename().empty())
        p = p.parent_path();
    const std::string name = p.filename().string();
    return name.empty() ? p.string() : name;
}

}  // namespace

// The result holds either the data with an empty message or no data with the reason. Tables
// already read are dropped when a later one fails, so a caller does not see a half-loaded game.
GameDataResult loadGameData(const std::filesystem::path& dir) {
    const std::string folder = folderLabel(dir);
    auto file = [&](const char* name) { return folder + "/" + name + ".json"; };
    try {
        GameData d;
        d.ingredients =
            readList<IngredientKind>(dir, file("ingredients"), "ingredients", "ingredient");
        data::checkIngredients(d.ingredients, file("ingredients"));
        d.sides = readList<SideKind>(dir, file("sides"), "sides", "side");
        data::checkSides(d.sides, file("sides"));
        d.products = readList<ProductRecipe>(dir, file("products"), "products", "product");
        // Takes the ingredients as well, so they have to be loaded before the products.
        data::checkProducts(d.products, d.ingredients, file("products"));
        d.customers = readList<CustomerLook>(dir, file("customers"), "customers", "customer");
        data::checkCustomers(d.customers, file("customers"));
        d.kitchen = readKitchen(dir, file("kitchen"));
        // This check gets all of d, but only what has been read so far is filled: levels, upgrades
        // and panels are still empty here. Moving a table in this sequence changes what the later
        // checks can see.
        data::checkKitchen(d.kitchen, d, file("kitchen"));
        d.levels = readList<LevelRecord>(dir, file("levels"), "levels", "level");
        data::checkLevels(d.levels, d, file("levels"));
        d.upgrades = readList<UpgradeItem>(dir, file("upgrades"), "upgrades", "upgrade");
        data::checkUpgrades(d.upgrades, d, file("upgrades"));
        d.panels = readList<PanelTable>(dir, file("panels"), "panels", "panel");
        data::checkPanels(d.panels, file("panels"));
        return {std::move(d), {}};
    } catch (const DataError& e) {
        return {std::nullopt, e.message};
    }
}

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as not set, and the data folder of the source tree
    // is used.
    if (const char* env = std::getenv("GRILLVANE_DATA"); env && *env) return env;
    return std::filesystem::path(GRILLVANE_SOURCE_DIR) / "data";
}

// The pointer leads into the upgrades vector, so it must not be kept past a change to that vector
// or the end of the GameData. Null means that no entry has this key, which is matched exactly.
const UpgradeItem* GameData::upgrade(std::string_view key) const {
    for (const UpgradeItem& u : upgrades)
        if (u.ObjectString == key) return &u;
    return nullptr;
}

// The same rules hold as for upgrade: null for an unknown name, and a pointer that lives no longer
// than the panels vector stays unchanged.
const PanelTable* GameData::panel(std::string_view name) const {
    for (const PanelTable& p : panels)
        if (p.name == name) return &p;
    return nullptr;
}

// Also called while a panel is still being read, when it sees just the items added up to then.
const PanelItem* PanelTable::item(std::string_view itemName) const {
    for (const PanelItem& it : items)
        if (it.name == itemName) return &it;
    return nullptr;
}

// Goes by levelID and not by position in the list, so callers pass the level's number and need not
// subtract 1.
const LevelRecord* GameData::level(int id) const {
    for (const LevelRecord& l : levels)
        if (l.levelID == id) return &l;
    return nullptr;
}

}  // namespace gv
