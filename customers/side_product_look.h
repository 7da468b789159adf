#pragma once
// What a side product looks like, in its station and as a customer's order icon: its pictures
// and the icon's size. The kitchen's side product builds on it; a customer turns a copy of one
// into an order icon without knowing the kitchen.
#include <string>
#include <vector>

#include "platform/engine.h"

namespace gv {

class SideProductLook : public SceneScript {
public:
    std::vector<std::string> beforeAfterMat;  // pictures; [1] is the order icon's look
    // The picture size of the order icon's look (zero: the look keeps the image's size); what
    // fills the icon (child 0) grows with it.
    Vec2 iconSize;

    // Makes `picture` the object's picture, at the icon's size when it is the icon's look.
    void setMaterial(const std::string& picture);
    // Shows the order icon's look and switches the script off: an order icon is not dragged
    // around.
    void showAsOrderIcon();

protected:
    SideProductLook() = default;
    SideProductLook(const SideProductLook&) = default;
};

}  // namespace gv
