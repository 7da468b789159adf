#pragma once
// A screen panel as data: a small tree of named objects, each with an optional image, text, box
// collider and button, read from data/panels.json and laid out by one builder
// (build::panel). The code around a panel only wires its scripts to the objects by name.
#include <string>
#include <vector>

#include "platform/math.h"

namespace gv {

struct PanelItem {
    std::string name;
    std::string parent;  // an earlier item of the panel; empty: the object the panel is built on
    Vec3 position;       // relative to the parent
    Vec2 size{0, 0};     // the image's size and the text's box
    std::string color;   // "#rrggbb" of the image; empty: no image unless a picture is given
    float alpha = 1;
    std::string picture;  // a file under assets/; shown as drawn unless `tint`
    bool tint = false;
    std::string text;
    float fontSize = 0.4f;
    std::string textColor;  // "#rrggbb"; empty: white
    bool collider = false;  // pressed by the world's ray (a box of the image's size)
    std::string button;     // the operation a press calls on the panel's target
    bool active = true;
};

struct PanelTable {
    std::string name;
    std::vector<PanelItem> items;  // parents before their children

    const PanelItem* item(std::string_view itemName) const;
};

}  // namespace gv
