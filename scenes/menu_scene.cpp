/*
 * Builds the main menu as one canvas and hands its finished pieces to a MainMenu component. The
 * group of main buttons starts hidden and is the target of both loading panels, so a loading panel
 * that closes itself brings the buttons up. The consent board hangs on the first loading panel,
 * which is built with its timer off. Most buttons carry the name of an operation and the object to
 * run it on, while a few hold their own closure. The build order matters: later panels cover
 * earlier ones, and MainMenu is added after the panels it refers to.
 */
#include "scenes/menu_scene.h"

#include <memory>

#include "base/game_manager.h"
#include "base/operations.h"
#include "frontend/exit_panel.h"
#include "frontend/main_menu.h"
#include "scenes/build_kit.h"
#include "scenes/loading_panels.h"
#include "scenes/pictures.h"
#include "scenes/sound_settings.h"
#include "scenes/title_art.h"

namespace gv {

namespace {

// The same colour value as the backdrop of the loading panels; changing one alone makes the two
// differ.
constexpr unsigned kBackground = 0x2b3a55;
const Color kInk = Color::rgb(0x3b2a20);

// The background is 17.8 by 10 world units, close to 16:9, and its height is twice the camera's
// size of 5. At depth 30 it lies far behind the widgets near depth 0. It has no parent, so hiding
// the returned canvas would not hide it.
SceneObject& canvas(Engine& e, unsigned background) {
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    build::image(e, "Background", {}, {0, 0, 30}, {17.8f, 10}, Color::rgb(background));
    SceneObject& c = e.create("Canvas");
    c.add<Canvas>();
    return c;
}

// Ties a press to an operation on the menu object. Only a reference is passed, because the buttons
// are made before that object has its MainMenu component.
SceneObject& menuButton(Engine& e, const char* name, ObjectRef parent, Vec3 at, Vec2 size,
                        unsigned color, const char* label, ObjectRef menu,
                        std::string_view operation) {
    return build::button(e, name, parent, at, size, Color::rgb(color), label, menu, operation);
}

// What the loading panel hands over to: the menu's own buttons.
SceneObject& mainButtons(Engine& e, ObjectRef c, ObjectRef menu) {
    // An empty parent, so that one setActive call shows or hides the whole group, including the
    // settings button that buildMenuScene adds to it later.
    SceneObject& b = build::object(e, "MainButtons", c, {});
    menuButton(e, "PlayButton", b.ref(), {0, 0.4f, 0}, {4.4f, 1.2f}, 0x27ae60, "Play", menu,
               ops::kNextScene);
    // Four buttons 2.9 wide stand 3.1 apart, which leaves gaps of 0.2: the first spans -6.1 to
    // -3.2 and the second starts at -3.0. A wider button needs a wider step.
    const float row = -2.3f;
    menuButton(e, "RateButton", b.ref(), {-4.65f, row, 0}, {2.9f, 0.8f}, 0xe1a21c, "Rate", menu,
               ops::kRate);
    menuButton(e, "MoreGamesButton", b.ref(), {-1.55f, row, 0}, {2.9f, 0.8f}, 0x0984e3,
               "More games", menu, ops::kMoreGames);
    menuButton(e, "ShareButton", b.ref(), {1.55f, row, 0}, {2.9f, 0.8f}, 0x00b894, "Share", menu,
               ops::kShare);
    menuButton(e, "PrivacyButton", b.ref(), {4.65f, row, 0}, {2.9f, 0.8f}, 0x636e72, "Privacy",
               menu, ops::kPrivacyClick);
    // With no target and an empty operation, this button and the shop's do not go through the menu
    // object; the closure set below does the work. It holds the engine by reference, so the engine
    // must outlive the button.
    SceneObject& packs = build::button(e, "CoinPacksButton", b.ref(), {-5.2f, -3.8f, 0},
                                       {3.4f, 0.8f}, Color::rgb(0xe8743b), "Coin packs", {}, "");
    packs.get<Button>()->onClick = [&e] { e.loadScene("CoinPackScene"); };
    SceneObject& shop = build::button(e, "ShopButton", b.ref(), {5.2f, -3.8f, 0}, {3.4f, 0.8f},
                                      Color::rgb(0x8e5bd6), "Kitchen shop", {}, "");
    shop.get<Button>()->onClick = [&e] { e.loadScene("ShopScene"); };
    // Hidden until a loading panel that has this group as its target closes and shows it.
    b.setActive(false);
    return b;
}

// The consent panel, on the first loading panel's backdrop so that both go together; its board
// stands below the game's sign, which shows above it.
SceneObject& privacyPanel(Engine& e, ObjectRef loading, ObjectRef menu) {
    // The text and both buttons are placed relative to this height, so the board moves as a whole:
    // the text lands at -1.1 and the buttons at -2.9.
    constexpr float y = -1.35f;
    SceneObject& p = build::boardPanel(e, "PrivacyPanel", loading, "Your privacy", {11, 5.4f}, y);
    const ObjectRef r = p.ref();
    build::text(e, "PrivacyText", r, {0, y + 0.25f, -0.01f}, {9.6f, 1.8f},
                "Grillvane shows ads and counts how it is played,\n"
                "so that it stays free. Our privacy policy says\n"
                "how your data is used.",
                0.34f, kInk);
    menuButton(e, "PrivacyPolicyButton", r, {-2.5f, y - 1.55f, -0.01f}, {4, 0.9f}, 0x636e72,
               "Privacy policy", menu, ops::kPrivacyClick);
    menuButton(e, "AcceptButton", r, {2.5f, y - 1.55f, -0.01f}, {4, 0.9f}, 0x27ae60, "Accept", menu,
               ops::kStartClick);
    // The board itself stays active, so whether it is seen depends on its parent, the loading
    // panel.
    p.setActive(true);
    return p;
}

// The exit pop-up: five stars over their empty slots (the slots take the presses), the rate
// button with its two faces, quit and close.
SceneObject& exitPanel(Engine& e, ObjectRef c) {
    SceneObject& p = build::boardPanel(e, "Exit", c, "Leaving already?", {10, 6.6f});
    const ObjectRef r = p.ref();
    auto& panel = p.add<ExitPanel>();
    build::text(e, "ExitQuestion", r, {0, 1.55f, -0.01f}, {9, 0.6f}, "How do you like Grillvane?",
                0.4f, kInk);
    // Slots and stars have separate parents at the same spot, with the stars 0.01 nearer the
    // camera, so a lit star covers its slot exactly.
    SceneObject& slots = build::object(e, "StarSlots", r, {0, 0.5f, -0.01f});
    SceneObject& stars = build::object(e, "Stars", r, {0, 0.5f, -0.02f});
    const ObjectRef self = p.ref();
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the middle star: i = 0 gives -2.5, i = 2 gives 0 and i = 4 gives 2.5.
        const Vec3 at{(static_cast<float>(i) - 2) * 1.25f, 0, 0};
        SceneObject& slot = build::image(e, "StarSlot" + std::to_string(i + 1), slots.ref(), at,
                                         {1.05f, 1.05f}, Color::white());
        build::setPicture(slot, pictures::kStarEmpty);
        // StarClick takes an index from 0 although the names count from 1, so StarSlot3 sends 2.
        // The panel is looked up at the press, and a press does nothing if it is gone.
        slot.add<Button>().onClick = [self, i] {
            if (SceneObject* o = self.get())
                if (auto* exit = o->get<ExitPanel>()) exit->StarClick(i);
        };
        SceneObject& star = build::image(e, "Star" + std::to_string(i + 1), stars.ref(), at,
                                         {1.05f, 1.05f}, Color::white());
        build::setPicture(star, pictures::kStar);
        star.get<Image>()->raycastTarget = false;  // the slot under it takes the press
        // The row starts with only its empty slots showing.
        star.setActive(false);
    }
    panel.Stars = stars.ref();
    SceneObject& rateButton =
        build::button(e, "ExitRateButton", r, {0, -0.85f, -0.01f}, {4.2f, 1.05f}, Color::white(),
                      "", self, ops::kOnRateClick);
    build::setPicture(rateButton, pictures::kRateButton);
    // The label is made empty and handed to ExitPanel. Without a child 0, RateLabel keeps its
    // default value.
    if (ObjectRef label = rateButton.child(0)) {
        label->setLocalPosition({0.35f, 0, -0.01f});
        panel.RateLabel = ComponentRef<Text>(label->get<Text>());
    }
    panel.RateBtn = ComponentRef<Image>(rateButton.get<Image>());
    // ExitPanel gets both faces as picture paths in strings of its own; the button starts with the
    // first.
    panel.Rate = std::string(pictures::kRateButton);
    panel.Thanks = std::string(pictures::kThanksButton);
    build::button(e, "ExitButton", r, {-2.1f, -2.3f, -0.01f}, {3.4f, 0.85f}, Color::rgb(0xd63031),
                  "Quit", self, ops::kExitClick);
    build::button(e, "CloseExit", r, {2.1f, -2.3f, -0.01f}, {3.4f, 0.85f}, Color::rgb(0x636e72),
                  "Not now", self, ops::kHidePopUp);
    return p;
}

}  // namespace

void buildMenuScene(Engine& e) {
    GameManager::Instance();
    SceneObject& c = canvas(e, kBackground);
    // The kitchen behind, the game's name on its sign, the chef: under the menu's buttons.
    build::titleArt(e, c.ref(), build::Backdrop::Kitchen, "Menu");
    // Made early and still bare, so that the buttons have an object to refer to.
    SceneObject& menuObject = build::object(e, "MainMenu", {}, {});
    const ObjectRef menu = menuObject.ref();
    SceneObject& buttons = mainButtons(e, c.ref(), menu);
    build::musicPlayer(e, true);
    SceneObject& open = build::button(e, "SettingsButton", buttons.ref(), {0, -0.95f, 0},
                                      {4, 0.85f}, Color::rgb(0x636e72), "Settings", {}, "");
    // Built after the menu's buttons, so it is drawn over them and takes their presses.
    auto panel = std::make_shared<ObjectRef>();
    *panel = build::settingsPanel(e, c.ref(), {}, "", [panel] {
                 // The panel's reference is known only after settingsPanel returns, so this
                 // closure holds a shared slot and reads it when it runs. Sharing also keeps the
                 // slot alive after this function ends.
                 if (SceneObject* p = panel->get()) p->setActive(false);
             }).ref();
    open.get<Button>()->onClick = [panel] {
        if (SceneObject* p = panel->get()) p->setActive(true);
    };

    // The loading panels and the pop-ups come last: they cover everything else.
    SceneObject& loading = build::gamePlayLoading(e, "Loading", c.ref(), buttons.ref(), false);
    // Built after the loading panel's own children, because gamePlayLoading finds the bar and the
    // line by their places, 1 and 2.
    SceneObject& consent = privacyPanel(e, loading.ref(), menu);
    SceneObject& adLoading = build::gamePlayLoading(e, "AdLoading", c.ref(), buttons.ref(), true);
    // Its timer component is enabled but the whole object is hidden, unlike the first panel, whose
    // object is active with its timer disabled.
    adLoading.setActive(false);
    SceneObject& exit = exitPanel(e, c.ref());

    // Created last, once everything it names is in place.
    auto& m = menuObject.add<MainMenu>();
    m.PrivacyPanel = consent.ref();
    m.Loading = loading.ref();
    m.AdLoading = adLoading.ref();
    m.Exit = exit.ref();
    build::soundHandler(e);
    build::pressFeedback(e, c.ref());
}

}  // namespace gv
