#include "base/json_fields.h"

#include <set>

#include "platform/regular_file.h"

namespace gv::data {

namespace fs = std::filesystem;

std::string shown(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

std::string folderLabel(const fs::path& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec).lexically_normal();
    if (ec) p = dir.lexically_normal();
    while (p.has_relative_path() && p.filename().empty())
        p = p.parent_path();
    const std::string name = p.filename().string();
    return name.empty() ? p.string() : name;
}

namespace {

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
// designer's edit to the first would do nothing. Follows where it is, for the message. It reads
// the file's events alone and builds nothing: the library's parser with a callback looks back
// over the whole list at the end of each of its objects, which made a long table quadratic.
class DuplicateKeys final : public nlohmann::json_sax<json> {
public:
    explicit DuplicateKeys(std::string_view file) : file_(file) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        Level& object = open_.back();
        object.key = name;
        if (!object.keys.insert(object.key).second)
            data::fail(file_, where(), object.key, "named twice in one object");
        return true;
    }
    // The parse itself says what is wrong, with its position: this pass only stops.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Level {
        bool isList;
        int elements;                // in a list: how many so far
        std::set<std::string> keys;  // in an object: the keys so far
        std::string key;             // in an object: the latest
    };

    bool value() {
        if (!open_.empty() && open_.back().isList) ++open_.back().elements;
        return true;
    }
    bool open(bool isList) {
        value();
        open_.push_back({isList, 0, {}, {}});
        return true;
    }
    bool close() {
        if (!open_.empty()) open_.pop_back();
        return true;
    }

    // "levels, entry 12" for a key of the twelfth level.
    std::string where() const {
        std::string out;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
            const Level& level = open_[i];
            if (!out.empty()) out += ", ";
            out += level.isList ? "entry " + std::to_string(level.elements) : level.key;
        }
        return out;
    }

    std::string file_;
    std::vector<Level> open_;
};

}  // namespace

json readFile(const fs::path& path, std::string_view file) {
    RegularFileText read = readRegularFile(path, kMostTableBytes);
    if (read.error == "no such file") fail(file, "", "", "not found at " + path.string());
    if (!read.error.empty())
        fail(file, "", "", "cannot be read at " + path.string() + ": " + read.error);
    const std::string& text = read.text;
    // No table nests deeper than a few levels; refusing absurd depths up front keeps the parser
    // and the value's destruction, both recursive, from running out of stack.
    constexpr int kMaxDepth = 64;
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxDepth) {
                const auto [line, column] = lineAndColumn(text, i + 1);
                fail(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                     "", "nested more than " + std::to_string(kMaxDepth) + " deep");
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    try {
        DuplicateKeys duplicates(file);
        json::sax_parse(text, &duplicates);
        return json::parse(text);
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
        if (const size_t close = what.find("] "); close != std::string::npos)
            what = what.substr(close + 2);
        fail(file, "", "", what);
    }
}

}  // namespace gv::data
