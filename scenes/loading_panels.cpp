#include "scenes/loading_panels.h"

#include "frontend/game_play_loading.h"
#include "frontend/map_loading_panel.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"
#include "scenes/title_art.h"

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

Board loadingBoard(Engine& e, const std::string& name, ObjectRef canvas, Backdrop backdrop) {
    SceneObject& p = object(e, name, canvas, {0, 0, 0});
    // Child 0, which takes every press: the picture, and the plaque the bar and its line lie on.
    SceneObject& back =
        image(e, name + "Backdrop", p.ref(), {}, kBackdropSize, Color::rgb(kBackdrop));
    titleArt(e, back.ref(), backdrop, name);
    SceneObject& plaque = image(e, name + "Plaque", back.ref(), {0, -2.6f, -0.01f}, {8.4f, 1.75f},
                                Color::rgb(0xfff3dc, 0.92f));
    setPicture(plaque, pictures::kButton, true);
    SceneObject& bar =
        image(e, name + "Bar", p.ref(), {0, -2.3f, -0.02f}, {7, 0.6f}, Color::rgb(0x2d3436));
    setPicture(bar, pictures::kBarBg);
    SceneObject& fill =
        image(e, name + "BarFill", bar.ref(), {0, 0, -0.01f}, {6.85f, 0.48f}, Color::rgb(0xffc93c));
    setPicture(fill, pictures::kBarFill, true);
    Image& f = *fill.get<Image>();
    f.fillMethod = FillMethod::Horizontal;
    f.fillAmount = 0;
    text(e, name + "Line", p.ref(), {0, -3.0f, -0.02f}, {8, 0.5f}, "Loading...", 0.4f,
         Color::rgb(0x3b2a20));
    return {&p, ComponentRef<Image>(&f)};
}

}  // namespace

SceneObject& gamePlayLoading(Engine& e, const std::string& name, ObjectRef canvas, ObjectRef target,
                             bool running, Backdrop backdrop) {
    Board b = loadingBoard(e, name, canvas, backdrop);
    SceneObject& p = *b.root;
    auto& loading = p.add<GamePlayLoading>();
    loading.cooldown = b.bar;
    loading.TargetPanel = target;
    if (!running) {
        loading.setEnabled(false);
        for (int i : {1, 2})
            if (ObjectRef c = p.child(i)) c->setActive(false);
    }
    return p;
}

SceneObject& mapLoading(Engine& e, ObjectRef canvas, ObjectRef store) {
    Board b = loadingBoard(e, "Loading", canvas, Backdrop::Meadow);
    auto& loading = b.root->add<MapLoadingPanel>();
    loading.cooldown = b.bar;
    loading.Store = store;
    return *b.root;
}

SceneObject& kitchenLoading(Engine& e) {
    const ObjectRef goals = e.find("TargetPanel");
    // Hidden before its first frame, so its goals are read when it shows.
    if (SceneObject* g = goals.get()) g->setActive(false);
    return gamePlayLoading(e, "GameLoading", e.find("Canvas"), goals, true, Backdrop::Kitchen);
}

}  // namespace gv::build
