#pragma once
// Small helpers for scene builders: objects with a picture or a plain shape, texts, buttons.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/panel_table.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv::build {

// "#rrggbb" (or "rrggbb") to a colour; white when it cannot be read.
Color hexColor(const std::string& hex, float alpha = 1);

SceneObject& object(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition);
// An image: `picture` when set, else a plain shape of `color`.
SceneObject& image(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 size,
                   Color color, const std::string& picture = {});
SceneObject& text(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 box,
                  const std::string& content, float fontSize = 0.4f, Color color = Color::white());
// Gives the object's image `picture`; unless `tint`, its colour turns white (keeping its alpha)
// so the picture shows as drawn.
void setPicture(SceneObject& object, std::string_view picture, bool tint = false);
// A collider that takes presses exactly where the object is drawn (its picture and the pictures
// drawn on it, at their size of the moment), `depth` units deep.
BoxCollider& pictureCollider(SceneObject& object, float depth);
// Parts of templates (objects only ever copied): an image that is a plain shape of `color`, or
// `picture` as drawn when one is given; a text box with no text yet.
enum class Shape { Box, Round };
SceneObject& imageTemplate(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition,
                           Vec2 size, Color color, std::string_view picture = {},
                           Shape shape = Shape::Box);
SceneObject& textTemplate(Engine& e, std::string name, Vec2 box, float fontSize, Color color);
// The objects a panel table describes, built under `parent` in the table's order; a button calls
// its operation on its item's target, else on `target` (its own object when both are empty). The
// objects come back by their items' paths, for the few lines that wire a panel's scripts.
class Panel {
public:
    ObjectRef root() const { return objects.empty() ? ObjectRef() : objects.front().second; }
    ObjectRef operator[](std::string_view path) const;  // null when the table has no such item
    std::vector<std::pair<std::string, ObjectRef>> objects;

private:
    friend Panel panel(Engine&, const PanelTable&, ObjectRef, ObjectRef);
    PanelPaths paths_;
};
Panel panel(Engine& e, const PanelTable& table, ObjectRef parent, ObjectRef target = {});

// A screen-space button with a label, calling `operation` on `target`.
SceneObject& button(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 size,
                    Color color, const std::string& label, ObjectRef target,
                    std::string_view operation);

// What every scene does under the pointer and the finger: the glow over what can be pressed
// (in the world, and over the buttons of `canvas`) and the tap and swell of every press.
void pressFeedback(Engine& e, ObjectRef canvas);

// A panel: a dim over the whole screen (whatever its shape) and an opaque board with a title, so
// nothing behind shows through the board and nothing behind the dim takes a press. The board's
// centre stands `y` above the panel's (a tall board stays clear of the banner at the top). It
// starts hidden.
SceneObject& boardPanel(Engine& e, const std::string& name, ObjectRef parent,
                        const std::string& title, Vec2 board = {9, 6}, float y = 0);

}  // namespace gv::build
