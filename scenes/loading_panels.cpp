/*
 * Builds loading panels from one shared board and attaches the component that runs each. The board
 * hands back its root and a reference to the bar's fill image; the callers give that reference to
 * the component as its cooldown, together with the object it is to show or open. The kitchen's
 * panel is the menu's kind of panel, started at once and aimed at the goals.
 */
#include "scenes/loading_panels.h"

#include "frontend/game_play_loading.h"
#include "frontend/loading.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"

namespace gv::build {

namespace {

// Wider and taller than any screen the game is drawn on, in world units.
constexpr Vec2 kBackdropSize{64, 36};
constexpr unsigned kBackdrop = 0x2b3a55;

// The panel and its bar's fill image.
struct Board {
    SceneObject* root;
    ComponentRef<Image> bar;
};

// Creation order matters here: the backdrop is child 0, the bar child 1 and the line child 2, and
// gamePlayLoading hides the last two by index. The title and coins hang under the backdrop, so
// they do not shift that count.
Board loadingBoard(Engine& e, const std::string& name, ObjectRef canvas) {
    SceneObject& p = object(e, name, canvas, {0, 0, 0});
    SceneObject& back =
        image(e, name + "Backdrop", p.ref(), {}, kBackdropSize, Color::rgb(kBackdrop));
    text(e, name + "Title", back.ref(), {0, 1.6f, -0.01f}, {12, 1.6f}, "Grillvane", 1.3f,
         Color::rgb(0xffc93c));
    setPicture(
        image(e, name + "Coins", back.ref(), {0, -0.3f, -0.01f}, {1.6f, 1.6f}, Color::white()),
        pictures::kCoins);
    SceneObject& bar =
        image(e, name + "Bar", p.ref(), {0, -2.2f, -0.02f}, {7, 0.6f}, Color::rgb(0x2d3436));
    setPicture(bar, pictures::kBarBg);
    SceneObject& fill =
        image(e, name + "BarFill", bar.ref(), {0, 0, -0.01f}, {6.85f, 0.48f}, Color::rgb(0xffc93c));
    setPicture(fill, pictures::kBarFill, true);
    Image& f = *fill.get<Image>();
    f.fillMethod = FillMethod::Horizontal;
    f.fillAmount = 0;
    text(e, name + "Line", p.ref(), {0, -3.1f, -0.02f}, {8, 0.6f}, "Loading...", 0.45f);
    return {&p, ComponentRef<Image>(&f)};
}

}  // namespace

SceneObject& gamePlayLoading(Engine& e, const std::string& name, ObjectRef canvas, ObjectRef target,
                             bool running) {
    Board b = loadingBoard(e, name, canvas);
    SceneObject& p = *b.root;
    auto& loading = p.add<GamePlayLoading>();
    loading.cooldown = b.bar;
    loading.TargetPanel = target;
    if (!running) {
        loading.setEnabled(false);
        // The fill is a child of the bar and disappears with it, while the backdrop stays up and
        // still covers the screen.
        for (int i : {1, 2})
            if (ObjectRef c = p.child(i)) c->setActive(false);
    }
    return p;
}

SceneObject& mapLoading(Engine& e, ObjectRef canvas, ObjectRef store) {
    Board b = loadingBoard(e, "Loading", canvas);
    auto& loading = b.root->add<Loading>();
    loading.cooldown = b.bar;
    loading.Store = store;
    return *b.root;
}

SceneObject& kitchenLoading(Engine& e) {
    // Both objects are looked up by name, so the canvas and the goal panel must be built before
    // this call.
    const ObjectRef goals = e.find("TargetPanel");
    // Hidden before its first frame, so its goals are read when it shows.
    if (SceneObject* g = goals.get()) g->setActive(false);
    return gamePlayLoading(e, "GameLoading", e.find("Canvas"), goals, true);
}

}  // namespace gv::build
