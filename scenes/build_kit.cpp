/*
 * Turns short descriptions of things on the screen into engine objects with images, texts,
 * colliders and buttons, so that scene code needs no component set-up of its own. The
 * single-object helpers build on each other: a button is an image with a text under it, and both
 * start from a bare placed object. A table-driven builder walks a panel's items in order, making
 * each object under its parent and recording it by path, so later items and the caller can look it
 * up. The last helpers assemble the press glow and a dimmed, titled board. Objects belong to the
 * engine, and callers keep references to them.
 */
#include "scenes/build_kit.h"

#include "frontend/press_feedback.h"
#include "scenes/pictures.h"

#include <charconv>

namespace gv::build {

// Parsing stops at the first character that is not a hex digit, so "12345g" fails the end check
// and "fff" fails the length check. The white given back on failure does not use `alpha`.
Color hexColor(const std::string& hex, float alpha) {
    std::string_view s = hex;
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    unsigned value = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 16);
    if (ec != std::errc() || p != s.data() + s.size() || s.size() != 6) return Color::white();
    return Color::rgb(value, alpha);
}

namespace {
Image& addImage(SceneObject& o, Vec2 size, Color color) {
    Image& img = o.add<Image>();
    img.size = size;
    img.color = color;
    return img;
}

Text& addText(SceneObject& o, Vec2 box, float fontSize, Color color) {
    Text& t = o.add<Text>();
    t.size = box;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}
}  // namespace

SceneObject& object(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition) {
    SceneObject& o = e.create(std::move(name), parent);
    o.setLocalPosition(localPosition);
    return o;
}

SceneObject& image(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 size,
                   Color color, const std::string& picture) {
    SceneObject& o = object(e, std::move(name), parent, localPosition);
    addImage(o, size, color).picture = picture;
    return o;
}

SceneObject& text(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 box,
                  const std::string& content, float fontSize, Color color) {
    SceneObject& o = object(e, std::move(name), parent, localPosition);
    addText(o, box, fontSize, color).text = content;
    return o;
}

// An object without an image or an empty picture name changes nothing, so builders can pass on an
// optional picture unchecked.
void setPicture(SceneObject& object, std::string_view picture, bool tint) {
    Image* img = object.get<Image>();
    if (!img || picture.empty()) return;
    img->picture = std::string(picture);
    if (!tint) img->color = {1, 1, 1, img->color.a};
}

BoxCollider& pictureCollider(SceneObject& object, float depth) {
    BoxCollider& box = object.add<BoxCollider>();
    box.size = {0, 0, depth};
    box.fitsPicture = true;
    return box;
}

SceneObject& imageTemplate(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition,
                           Vec2 size, Color color, std::string_view picture, Shape shape) {
    SceneObject& o = e.createTemplate(std::move(name), parent);
    o.setLocalPosition(localPosition);
    addImage(o, size, color).ellipse = shape == Shape::Round;
    setPicture(o, picture);
    return o;
}

SceneObject& textTemplate(Engine& e, std::string name, Vec2 box, float fontSize, Color color) {
    SceneObject& o = e.createTemplate(std::move(name));
    addText(o, box, fontSize, color);
    return o;
}

SceneObject& button(Engine& e, std::string name, ObjectRef parent, Vec3 localPosition, Vec2 size,
                    Color color, const std::string& label, ObjectRef target,
                    std::string_view operation) {
    SceneObject& o = image(e, std::move(name), parent, localPosition, size, color);
    // Tinted, so the shared button picture takes on the caller's `color` instead of turning white.
    setPicture(o, pictures::kButton, true);
    Button& b = o.add<Button>();
    b.target = target;
    b.operation = operation;
    // The label is the button's first child, and the career map reaches it as child 0, so add
    // nothing before it. Its font follows the height: 0.8 units gives 0.32.
    text(e, o.name() + "Label", o.ref(), {}, size, label, size.y * 0.4f);
    return o;
}

// An index found in `paths_` is used directly in `objects`, so both must hold the same items in
// the same order.
ObjectRef Panel::operator[](std::string_view path) const {
    const int i = paths_.find(path);
    return i >= 0 ? objects[static_cast<std::size_t>(i)].second : ObjectRef();
}

// Works in one pass, so a parent has to stand before its children in the table.
Panel panel(Engine& e, const PanelTable& table, ObjectRef parent, ObjectRef target) {
    Panel out;
    out.objects.reserve(table.items.size());
    for (const PanelItem& it : table.items) {
        // A parent the table cannot name (the loader refuses such a table) makes a scene root.
        const int up = it.parent.empty() ? PanelPaths::kNone : out.paths_.find(it.parent);
        const ObjectRef under = it.parent.empty() ? parent
                                : up >= 0         ? out.objects[static_cast<std::size_t>(up)].second
                                                  : ObjectRef();
        SceneObject& o = object(e, it.name, under, it.position);
        // An item with neither colour nor picture gets no image and serves as a plain holder or a
        // bare text.
        if (!it.color.empty() || !it.picture.empty()) {
            Image& img = addImage(o, it.size,
                                  it.color.empty() ? Color::white() : hexColor(it.color, it.alpha));
            img.raycastTarget = !it.pressThrough;
            // An untinted picture turns a given colour white but keeps its alpha: "#000000" at 0.5
            // shows the picture half transparent.
            setPicture(o, it.picture, it.tint);
        }
        // A text that is present but empty still gets its component, which a script can fill
        // later.
        if (it.text)
            addText(o, it.size, it.fontSize,
                    it.textColor.empty() ? Color::white() : hexColor(it.textColor))
                .text = *it.text;
        if (it.collider) {
            // An item with a picture is pressed on it; one without keeps its box.
            if (o.get<Image>())
                pictureCollider(o, 0.2f);
            else
                o.add<BoxCollider>().size = {it.size.x, it.size.y, 0.2f};
        }
        if (!it.button.empty()) {
            Button& b = o.add<Button>();
            // Looks only among the items recorded so far, so a named target must stand earlier in
            // the table.
            b.target = it.target.empty() ? target : out[it.target];
            b.operation = it.button;
        }
        if (!it.active) o.setActive(false);
        // Path and object are added together, once per item, which keeps their indexes equal.
        out.paths_.add(it.name, up >= 0 ? up : PanelPaths::kNone);
        out.objects.emplace_back(it.name, o.ref());
    }
    return out;
}

void pressFeedback(Engine& e, ObjectRef canvas) {
    SceneObject& o = object(e, "PressFeedback", {}, {});
    auto& pf = o.add<PressFeedback>();
    pf.tapSfx = "sounds/menu_tap.ogg";
    SceneObject& glow = image(e, "HoverGlow", {}, {}, {1, 1}, Color::white());
    setPicture(glow, pictures::kHoverGlow);
    glow.setActive(false);
    SceneObject& uiGlow = image(e, "HoverGlowUI", canvas, {}, {1, 1}, Color::white());
    setPicture(uiGlow, pictures::kHoverGlow);
    // The glow lies over the canvas's buttons and would otherwise take the presses meant for them.
    uiGlow.get<Image>()->raycastTarget = false;
    uiGlow.setActive(false);
    pf.glow = glow.ref();
    pf.uiGlow = uiGlow.ref();
}

SceneObject& boardPanel(Engine& e, const std::string& name, ObjectRef parent,
                        const std::string& title, Vec2 board, float y) {
    // Wider and taller than any screen the game is drawn on, in world units.
    constexpr Vec2 kDimSize{64, 36};
    SceneObject& p = object(e, name, parent, {0, 0, 0});
    image(e, name + "Dim", p.ref(), {}, kDimSize, Color::rgb(0x000000, 0.55f));
    setPicture(image(e, name + "Board", p.ref(), {0, y, 0}, board, Color::white()),
               pictures::kPanel);
    // The title sits one unit below the board's top edge: a 9 x 6 board with `y` 0 puts it at 2,
    // in a box 8 wide. The dim stays centred whatever `y` is.
    text(e, name + "Title", p.ref(), {0, y + board.y / 2 - 1.0f, 0}, {board.x - 1, 1}, title, 0.7f);
    p.setActive(false);
    return p;
}

}  // namespace gv::build
