// Turns the scene into the frame's draw list: the world back to front, then screen space.
#include <algorithm>

#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

namespace {
void addItems(const SceneObject& o, const Camera& cam, std::vector<DrawItem>& out) {
    // The transform is worked out only once something on the object is drawn.
    bool placed = false;
    Vec3 s;
    Vec2 center;
    float rotation = 0;
    const float ppu = cam.pixelsPerUnit();
    auto item = [&](DrawItem::Kind kind, Vec2 box) {
        if (!placed) {
            placed = true;
            s = o.lossyScale();
            center = cam.worldToScreen(o.position());
            // Counter-clockwise in the world is clockwise on a screen whose y points down.
            rotation = -o.eulerAngles().z;
        }
        DrawItem d;
        d.kind = kind;
        d.center = center;
        d.size = {std::fabs(box.x * s.x) * ppu, std::fabs(box.y * s.y) * ppu};
        d.rotation = rotation;
        return d;
    };
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = as<const Image>(c.get())) {
            DrawItem d = item(DrawItem::Kind::Image, img->size);
            d.color = img->color;
            d.picture = img->picture.empty() ? nullptr : &img->picture;
            d.fill = img->fillMethod;
            d.fillAmount = img->fillAmount;
            d.ellipse = img->ellipse;
            out.push_back(d);
        } else if (auto* txt = as<const Text>(c.get()); txt && !txt->text.empty()) {
            DrawItem d = item(DrawItem::Kind::Text, txt->size);
            d.color = txt->color;
            d.text = &txt->text;
            d.fontPixels = std::fabs(txt->fontSize * s.y) * ppu;
            d.align = txt->align;
            out.push_back(d);
        }
    }
}
}  // namespace

void Engine::buildDrawList(DrawList& out) const {
    out.reset(camera_.screenWidth(), camera_.screenHeight());
    out.clear = {0, 0, 0, 1};
    // The play area: the design rectangle, or the whole screen when the scene fills it.
    DrawItem area;
    area.center = {camera_.viewportX() + camera_.viewportWidth() / 2,
                   camera_.viewportY() + camera_.viewportHeight() / 2};
    area.size = {camera_.viewportWidth(), camera_.viewportHeight()};
    area.color = {0.12f, 0.12f, 0.14f, 1};
    DrawItem backdrop = area;
    if (camera_.fillScreen) {
        backdrop.center = {camera_.screenWidth() / 2.f, camera_.screenHeight() / 2.f};
        backdrop.size = {static_cast<float>(camera_.screenWidth()),
                         static_cast<float>(camera_.screenHeight())};
    }
    out.items.push_back(backdrop);

    // Larger z is farther, so it draws first; equal z keeps scene order. An object in a drawing
    // layer is drawn at the layer's depth, and by its own z within the layer. A screen-space
    // object in one is drawn among the world at that depth too (a bar that a world panel in
    // front of it covers), where it stands on the screen.
    drawScratch_.clear();
    ensureLists();
    const Camera ui = camera_.screenSpace();
    std::vector<DrawItem>& items = out.items;
    for (const Drawable& d : drawables_) {
        const SceneObject* o = d.object;
        if (o->inCanvas_ && !o->layerHolder_) continue;
        std::size_t before = items.size();
        addItems(*o, o->inCanvas_ ? ui : camera_, items);
        if (items.size() == before) continue;
        const float z = o->position().z;
        const float layer = o->layerHolder_ ? *o->layerHolder_->drawLayer_ : z;
        for (std::size_t k = before; k < items.size(); ++k)
            drawScratch_.push_back({layer, z, d.order, items[k]});
        items.resize(before);
    }
    // Ties keep scene order through the sequence number, so no stable sort (and its buffer).
    std::sort(drawScratch_.begin(), drawScratch_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    for (const Sorted& s : drawScratch_)
        items.push_back(s.item);

    for (const Drawable& d : drawables_)
        if (d.object->inCanvas_ && !d.object->layerHolder_) addItems(*d.object, ui, items);

    // Letterboxed, whatever the world and the panels draw beyond the design rectangle is hidden.
    if (!camera_.fillScreen) {
        const float w = static_cast<float>(camera_.screenWidth()),
                    h = static_cast<float>(camera_.screenHeight());
        const float x0 = camera_.viewportX(), y0 = camera_.viewportY();
        const float x1 = x0 + camera_.viewportWidth(), y1 = y0 + camera_.viewportHeight();
        auto bar = [&](float left, float top, float right, float bottom) {
            if (right - left < 0.5f || bottom - top < 0.5f) return;
            DrawItem b;
            b.center = {(left + right) / 2, (top + bottom) / 2};
            b.size = {right - left, bottom - top};
            b.color = out.clear;
            items.push_back(b);
        };
        bar(0, 0, w, y0);
        bar(0, y1, w, h);
        bar(0, y0, x0, y1);
        bar(x1, y0, w, y1);
    }

    if (!notice_.empty()) {
        DrawItem band;
        band.center = {area.center.x, camera_.viewportY() + camera_.viewportHeight() * 0.08f};
        band.size = {camera_.viewportWidth(), camera_.viewportHeight() * 0.1f};
        band.color = {0, 0, 0, 0.75f};
        items.push_back(band);
        DrawItem text = band;
        text.kind = DrawItem::Kind::Text;
        text.text = &notice_;
        text.color = Color::white();
        text.fontPixels = band.size.y * 0.35f;
        items.push_back(text);
    }
}

}  // namespace gv
