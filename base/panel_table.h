#pragma once
// A screen panel as data: a small tree of named objects, each with an optional image, text, box
// collider and button, read from data/panels.json and laid out by one builder
// (build::panel). The code around a panel only wires its scripts to the objects by their paths.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace gv {

struct PanelItem {
    std::string name;    // unique among the items of its parent; never holds a "/"
    std::string parent;  // the path of an earlier item; empty: the object the panel is built on
    Vec3 position;       // relative to the parent
    Vec2 size{0, 0};     // the image's size and the text's box
    std::string color;   // "#rrggbb" of the image; empty: no image unless a picture is given
    float alpha = 1;
    std::string picture;  // a file under assets/; shown as drawn unless `tint`
    bool tint = false;
    bool pressThrough = false;        // the image lets presses through to what is under it
    std::optional<std::string> text;  // a text box; "" leaves it for a script to fill
    float fontSize = 0.4f;
    std::string textColor;  // "#rrggbb"; empty: white
    bool collider = false;  // pressed by the world's ray (a box of the image's size)
    std::string button;     // the operation a press calls on the panel's target
    std::string target;     // the path of an earlier item to call it on; empty: the panel's target
    bool active = true;
};

// Items are found by path, names joined by "/": "BurnLock/Offer/Text" is the item "Text" under
// the item "Offer" under "BurnLock". A path starts at any item whose name no other item of the
// panel has, so an item with a name of its own is found by its name alone.
class PanelPaths {
public:
    static constexpr int kNone = -1;    // no item there
    static constexpr int kShared = -2;  // the path starts at a name that several items have

    // The index of the item at `path` among those added so far, kNone or kShared.
    int find(std::string_view path) const;
    // Adds the next item under the item of index `parent` (kNone: the panel's own parent). False
    // when that parent has an item of this name already: the item keeps its place, but no path
    // leads to it.
    bool add(const std::string& name, int parent);
    // The item's place among the items of its parent, from 0.
    int childIndex(int item) const { return childIndex_[static_cast<std::size_t>(item)]; }

private:
    std::map<std::string, int, std::less<>> byName_;  // index, or kShared
    std::map<std::pair<int, std::string>, int> children_;
    std::vector<int> childCount_, childIndex_;
    int rootCount_ = 0;
};

struct PanelTable {
    std::string name;
    std::vector<PanelItem> items;  // parents before their children

    // The item at `path`; null when there is none or the path is not one item's.
    const PanelItem* item(std::string_view path) const;
    // The paths of the items, in the table's order; an item whose parent cannot be found is
    // taken as one on the panel's own parent.
    PanelPaths paths() const;
};

}  // namespace gv
