/*
 * Turns a frame's draw list into JSON and back, and makes copies that own their strings. Items
 * only point at their strings, so the copier and the reader both store each string in the deque
 * and aim the item at that element. Writer and reader must agree on key names and enum numbers: a
 * missing key or a wrong type ends the reading with an error.
 */
#include "platform/draw_list_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gv {

namespace {

using nlohmann::json;

json colorJson(Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}
Color colorOf(const json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

}  // namespace

StoredDrawList storedCopy(const DrawList& frame) {
    StoredDrawList copy;
    copy.frame = frame;
    for (DrawItem& item : copy.frame.items) {
        // The assignment above copied the pointers too, so until this step the item still refers
        // to the scene's string.
        if (item.picture) item.picture = &copy.strings.emplace_back(*item.picture);
        if (item.text) item.text = &copy.strings.emplace_back(*item.text);
    }
    return copy;
}

bool writeDrawList(const DrawList& frame, const std::string& path, std::string& error) {
    json items = json::array();
    for (const DrawItem& item : frame.items) {
        json j = {{"kind", item.kind == DrawItem::Kind::Text ? "text" : "image"},
                  {"center", {item.center.x, item.center.y}},
                  {"size", {item.size.x, item.size.y}},
                  {"rotation", item.rotation},
                  {"color", colorJson(item.color)}};
        if (item.kind == DrawItem::Kind::Text) {
            // A null text is written as "" because the reader requires the key; it comes back as a
            // pointer to an empty string, not as null.
            j["text"] = item.text ? *item.text : "";
            j["fontPixels"] = item.fontPixels;
            j["align"] = static_cast<int>(item.align);
        } else {
            // Left out when null, so a plain shape has a null picture again after reading.
            if (item.picture) j["picture"] = *item.picture;
            j["fill"] = static_cast<int>(item.fill);
            j["fillAmount"] = item.fillAmount;
            j["ellipse"] = item.ellipse;
        }
        items.push_back(std::move(j));
    }
    const json all = {{"width", frame.width},
                      {"height", frame.height},
                      {"clear", colorJson(frame.clear)},
                      {"items", std::move(items)}};
    std::ofstream out(path, std::ios::trunc);
    if (out) out << all.dump(1) << '\n';
    // Tested after the write, so one check reports both a file that did not open and an insertion
    // that failed.
    if (!out) {
        error = "cannot write the draw list '" + path + "'";
        return false;
    }
    return true;
}

bool readDrawList(const std::string& path, StoredDrawList& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the draw list '" + path + "'";
        return false;
    }
    std::size_t at = 0;
    bool inItems = false;
    try {
        const json all = json::parse(in);
        // Reached only once the whole file has parsed, so a syntax error leaves `out` as it was. A
        // later error leaves the items read up to then.
        out.strings.clear();
        out.frame.reset(all.at("width").get<int>(), all.at("height").get<int>());
        out.frame.clear = colorOf(all.at("clear"));
        inItems = true;
        for (const json& j : all.at("items")) {
            DrawItem item;
            item.center = {j.at("center").at(0).get<float>(), j.at("center").at(1).get<float>()};
            item.size = {j.at("size").at(0).get<float>(), j.at("size").at(1).get<float>()};
            item.rotation = j.at("rotation").get<float>();
            item.color = colorOf(j.at("color"));
            if (j.at("kind").get<std::string>() == "text") {
                item.kind = DrawItem::Kind::Text;
                item.text = &out.strings.emplace_back(j.at("text").get<std::string>());
                item.fontPixels = j.at("fontPixels").get<float>();
                // Clamped so the cast gives a declared enumerator: 7 becomes 2 (Right), -1 becomes
                // 0 (Left).
                item.align = static_cast<TextAlign>(std::clamp(j.at("align").get<int>(), 0, 2));
            } else {
                if (j.contains("picture"))
                    item.picture = &out.strings.emplace_back(j.at("picture").get<std::string>());
                item.fill = static_cast<FillMethod>(std::clamp(j.at("fill").get<int>(), 0, 3));
                item.fillAmount = j.at("fillAmount").get<float>();
                item.ellipse = j.at("ellipse").get<bool>();
            }
            out.frame.items.push_back(item);
            // Counts finished items, so when the third one throws, `at` is 2 and the message says
            // "item 2".
            ++at;
        }
    } catch (const json::exception& e) {
        error = path + ": " + (inItems ? "item " + std::to_string(at) + ": " : "") + e.what();
        return false;
    }
    return true;
}

}  // namespace gv
