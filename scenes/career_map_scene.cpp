#include "scenes/career_map_scene.h"

#include <cmath>

#include "base/game_data.h"
#include "base/game_manager.h"
#include "base/operations.h"
#include "base/tags.h"
#include "career/career_map_manager.h"
#include "career/free_reward_pop_up.h"
#include "career/level_button.h"
#include "economy/boost_panel.h"
#include "economy/kitchen_upgrades_screen.h"
#include "effects/closed_look.h"
#include "effects/heart_beat_animation_effect.h"
#include "effects/homing_flight.h"
#include "platform/scroll_view.h"
#include "scenes/build_kit.h"
#include "scenes/loading_panels.h"
#include "scenes/pictures.h"
#include "scenes/result_panels.h"
#include "scenes/sound_settings.h"
#include "scenes/store_panels.h"
#include "scenes/upgrades_panel.h"

namespace gv {

namespace {

namespace pic = pictures;

// The view is 17.78 x 10 units. Levels stand along a winding path that starts near the left
// edge; the meadow is made of tiles as wide as the view.
constexpr float kHalfWidth = 8.89f;
constexpr float kFirstLevelX = -4.9f, kLevelSpacing = 2.35f;
constexpr float kTileWidth = 17.8f;
// The map is centred on this x; the next level may stand 5 units either side of it, the last
// level too, so the meadow goes on that far past it.
constexpr float kCentreX = -2;
constexpr float kLastLevelMargin = kHalfWidth - kCentreX - 5 + 0.2f;
constexpr float kButtonSize = 1.5f;
// The store opens with level 5, the first after the career's fourth win (or by a video).
constexpr int kStoreOpensAt = 5;
const Color kInk = Color::rgb(0x3b2a20);
const Color kCream = Color::rgb(0xfff8e8);

// Levels are numbered from 1, evenly spaced in x and swung up and down by a sine around y -0.5.
// Level 1 is at (-4.9, -0.5); level 3 has i = 2, so x is -0.2 and y is -0.5 + 1.9 x sin(1.6),
// about 1.4.
Vec3 levelSpot(int n) {
    const float i = static_cast<float>(n - 1);
    return {kFirstLevelX + kLevelSpacing * i, -0.5f + 1.9f * std::sin(i * 0.8f), 0};
}

SceneObject& picture(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 size,
                     std::string_view file) {
    return build::image(e, std::move(name), parent, at, size, Color::white(), std::string(file));
}

// A picture on a screen-space button that lets the presses through to it.
SceneObject& decor(SceneObject& o) {
    // Otherwise the icon, drawn over its button, would take the press itself.
    if (Image* img = o.get<Image>()) img->raycastTarget = false;
    return o;
}

// A world object that takes presses through its collider.
void pressable(SceneObject& o) {
    build::pictureCollider(o, 0.2f);
    o.add<Button>();
}

// Calls `fn` on the map's controller when the button is clicked.
template <class Fn>
void onController(SceneObject& button, ObjectRef controller, Fn fn) {
    // Holds a reference, not a pointer, and looks up the object and its manager on each click. A
    // click after the controller is gone does nothing, and buttons can be wired while the
    // controller still lacks its CareerMapManager. It replaces any callback set before.
    button.get<Button>()->onClick = [controller, fn] {
        if (SceneObject* c = controller.get())
            if (auto* map = c->get<CareerMapManager>()) fn(*map);
    };
}

SceneObject& dim(Engine& e, std::string name, ObjectRef parent, float alpha = 0.55f) {
    return build::image(e, std::move(name), parent, {}, {17.8f, 10}, Color::rgb(0x1b1410, alpha));
}

SceneObject& label(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 box,
                   const std::string& text, float size, Color color = kInk) {
    return build::text(e, std::move(name), parent, at, box, text, size, color);
}

// A button whose press the map's controller answers through its own callback.
SceneObject& hudButton(Engine& e, std::string name, ObjectRef parent, Vec3 at, Vec2 size,
                       unsigned color, const std::string& text) {
    return build::button(e, std::move(name), parent, at, size, Color::rgb(color), text, {}, {});
}

// What a level button needs from the rest of the scene; all four must exist before the first level
// button is built.
struct MapParts {
    ObjectRef controller, content, marker, notice;
};

void buildLevelButton(Engine& e, const LevelRecord& level, const MapParts& parts) {
    const int n = level.levelID;
    SceneObject& b = picture(e, std::to_string(n), parts.content, levelSpot(n),
                             {kButtonSize, kButtonSize}, pic::kMapLevelLocked);
    b.setTag(tags::kLevelSelectionItem);
    pressable(b);
    onController(b, parts.controller,
                 [self = b.ref()](CareerMapManager& map) { map.LevelButtonClick(self); });
    // 0: the label; 1: the star holder; 2: the unlock bubble.
    SceneObject& text =
        label(e, "Label", b.ref(), {0, 0, -0.05f}, {1.3f, 0.8f}, std::to_string(n), 0.62f);
    SceneObject& stars =
        picture(e, "Stars", b.ref(), {0, -1.0f, -0.05f}, {1.5f, 0.5f}, pic::kMapStarSlots);
    for (int i = 0; i < 3; ++i)
        picture(e, "Star" + std::to_string(i + 1), stars.ref(),
                {-0.5f + 0.5f * static_cast<float>(i), 0.02f, -0.01f}, {0.47f, 0.47f},
                pic::kMapStar);
    SceneObject& bubble =
        picture(e, "UnlockBubble", b.ref(), {0, 1.9f, -3}, {3.6f, 1.9f}, pic::kMapBubble);
    // A tap on the bubble beside its video closes it.
    pressable(bubble);
    onController(bubble, parts.controller, [](CareerMapManager& map) { map.HideUnlockNot(); });
    label(e, "Offer", bubble.ref(), {0, 0.45f, -0.05f}, {3.3f, 0.9f},
          "Level " + std::to_string(n) + " is locked.\nA video opens it now", 0.3f);
    SceneObject& video =
        picture(e, "UnlockVideo", bubble.ref(), {0, -0.28f, -0.1f}, {0.9f, 0.64f}, pic::kMapVideo);
    pressable(video);
    video.get<Button>()->target = b.ref();
    video.get<Button>()->operation = ops::kUnlockLevel;
    bubble.setActive(false);

    b.add<HeartBeatAnimationEffect>();
    LevelButton& setup = b.add<LevelButton>();
    static_cast<LevelRecord&>(setup) = level;
    setup.label = text.get<Text>();
    setup.Unlocked = std::string(pic::kMapLevelOpen);
    setup.UserPoint = parts.marker;
    setup.LevelUnlockNot = parts.notice;
}

void buildMeadow(Engine& e, ObjectRef content, int levels) {
    // With 20 levels the last stands at x 39.75, so right is 45.84 and tiles start at x -26.69,
    // -8.89 and so on to 62.31, six in all. Each is 0.02 wider than the step, which hides the seam
    // between neighbours.
    const float right = levelSpot(levels).x + kLastLevelMargin;
    // A tile more on either side for screens wider than the design.
    for (float x = -kHalfWidth - kTileWidth; x < right + kHalfWidth + kTileWidth; x += kTileWidth)
        picture(e, "Meadow", content, {x + kTileWidth / 2, 0, 20}, {kTileWidth + 0.02f, 10},
                pic::kMapGround);
    // Stepping stones from each level to the next.
    for (int n = 1; n < levels; ++n) {
        const Vec3 a = levelSpot(n), b = levelSpot(n + 1);
        for (int k = 1; k <= 3; ++k) {
            // k = 1, 2, 3 gives 0.34, 0.50 and 0.66 of the way, so the stones lie evenly about the
            // middle of the straight line between two levels.
            const float t = 0.18f + 0.16f * static_cast<float>(k);
            picture(e, "Stone", content, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 10},
                    {0.4f, 0.28f}, pic::kMapPathStone);
        }
    }
}

constexpr const char* kBoostNames[] = {"Burn", "Profit", "Cook"};

// The target pop-up: the level, its goals, the three boosts, play and close, with the boost
// purchase pages and the boost-unlocked notice over them; the boost buttons call the pop-up's
// boost panel.
SceneObject& buildTargetPopUp(Engine& e, const GameData& data, ObjectRef canvas,
                              ObjectRef controller) {
    const build::Panel popUp = build::panel(e, *data.panel("TargetPopUp"), canvas);
    BoostPanel& panel = popUp.root()->add<BoostPanel>();
    panel.LevelText = popUp["LevelText"]->get<Text>();
    panel.mainTarget = {popUp["MoneyTarget"], popUp["HeartsTarget"], popUp["PlatesTarget"]};
    ComponentRef<Text>* counts[] = {&panel.BurnBoost, &panel.ProfitBoost, &panel.CookBoost};
    ObjectRef* buttons[] = {&panel.BurnBoostBtn, &panel.ProfitBoostBtn, &panel.CookBoostBtn};
    ObjectRef* locks[] = {&panel.BBLock, &panel.PBLock, &panel.CBLock};
    ObjectRef* circles[] = {&panel.BBCirlce, &panel.PBCircle, &panel.CBCircle};
    for (int i = 0; i < 3; ++i) {
        const std::string p = kBoostNames[i];
        *counts[i] = popUp[p + "Count/Text"]->get<Text>();
        *buttons[i] = popUp[p + "BoostBtn"];
        *locks[i] = popUp[p + "Lock"];
        *circles[i] = popUp[p + "Circle"];
    }
    SceneObject& play = *popUp["PlayButton"];
    play.add<Button>();
    onController(play, controller, [](CareerMapManager& map) { map.Play(); });
    SceneObject& close = *popUp["CloseButton"];
    close.add<Button>();
    onController(close, controller, [](CareerMapManager& map) { map.CloseTargetPopUp(); });
    panel.BoostPurchase =
        build::panel(e, *data.panel("BoostPurchase"), popUp.root(), popUp.root()).root();
    panel.BoostNotification =
        build::panel(e, *data.panel("BoostNotification"), popUp.root()).root();
    return *popUp.root();
}

// A panel of the panel table over a dimmed map, closed by its button "<name>Close".
SceneObject& messagePanel(Engine& e, const GameData& data, std::string_view table,
                          std::string_view name, ObjectRef canvas) {
    // The table must be in the data and hold at least one item, since both the table and the root
    // are used unchecked. A missing close item is accepted, and the panel then gets no close
    // button here.
    const build::Panel panel = build::panel(e, *data.panel(table), canvas);
    if (SceneObject* close = panel[std::string(name) + "Close"].get())
        close->add<Button>().onClick = [r = panel.root()] {
            if (SceneObject* o = r.get()) o->setActive(false);
        };
    return *panel.root();
}

// A balance on a dark plate: its icon and its amount, whose text is returned.
ComponentRef<Text> balance(Engine& e, const char* name, ObjectRef canvas, float x,
                           std::string_view icon, Vec2 iconSize) {
    SceneObject& plate = build::image(e, std::string(name) + "Plate", canvas, {x, 4.4f, 0},
                                      {2.9f, 0.8f}, Color::rgb(0x3b2a20, 0.82f));
    build::setPicture(plate, pic::kButton, true);
    picture(e, "Icon", plate.ref(), {-1.1f, 0, 0}, iconSize, icon);
    return label(e, std::string(name) + "Text", plate.ref(), {0.3f, 0, 0}, {2.1f, 0.6f}, "0", 0.42f,
                 Color::white())
        .get<Text>();
}

// The free-reward pop-up under "RewardAnim": its first child, shown when a free-reward video pays
// out, draws coins or gems that fly to their balance.
void buildRewardPopUp(Engine& e, ObjectRef canvas) {
    SceneObject& root = rewardHolder(e, canvas);
    SceneObject& popUp = dim(e, "RewardPopUp", root.ref());
    picture(e, "RewardBoard", popUp.ref(), {0, 0, 0}, {6, 4.2f}, pic::kPanel);
    label(e, "RewardTitle", popUp.ref(), {0, 1.3f, 0}, {5.5f, 0.7f}, "FREE GIFT!", 0.55f, kCream);
    auto reward = [&](const char* name, std::string_view icon, const char* balance) {
        SceneObject& r = build::object(e, name, popUp.ref(), {0, -0.2f, 0});
        label(e, std::string(name) + "Amount", r.ref(), {0, -1.0f, 0}, {4, 0.7f}, "", 0.55f,
              kCream);
        picture(e, std::string(name) + "Icon", r.ref(), {0, 0.2f, 0}, {1.3f, 1.3f}, icon);
        auto& flight = r.add<HomingFlight>();
        flight.target = e.find(balance);
        flight.isDisable = true;
        flight.setEnabled(false);
        r.setLocalScale({0.3f, 0.3f, 0.3f});
        return r.ref();
    };
    auto& anim = popUp.add<FreeRewardPopUp>();
    anim.Coin = reward("RewardCoin", pic::kCoin, "MoneyPlate");
    anim.Gem = reward("RewardGem", pic::kMapGem, "GemsPlate");
    popUp.setActive(false);
}

void buildHud(Engine& e, ObjectRef canvas, ObjectRef controller, CareerMapManager& map) {
    // Left of the top middle, where the banner advertisement shows, with room to spare.
    map.MoneyText = balance(e, "Money", canvas, -7.0f, pic::kCoin, {0.6f, 0.6f});
    map.GemsText = balance(e, "Gems", canvas, -4.0f, pic::kMapGem, {0.6f, 0.56f});
    SceneObject& back =
        hudButton(e, "BackButton", canvas, {-7.5f, -4.35f, 0}, {2.2f, 0.8f}, 0x636e72, "Back");
    onController(back, controller, [](CareerMapManager& m) { m.BackButtonClick(); });
    SceneObject& reward =
        hudButton(e, "RewardButton", canvas, {4.55f, 4.4f, 0}, {2.6f, 0.8f}, 0x8e5bd6, "Free gift");
    decor(picture(e, "Video", reward.ref(), {-0.85f, 0, 0}, {0.6f, 0.43f}, pic::kMapVideo));
    // The word beside the video sign.
    if (SceneObject* word = reward.child(0).get()) {
        word->setLocalPosition({0.35f, 0, 0});
        if (Text* t = word->get<Text>()) t->size = {1.9f, 0.8f};
    }
    onController(reward, controller, [](CareerMapManager& m) { m.Reward(); });
    SceneObject& store =
        hudButton(e, "StoreButton", canvas, {7.45f, 4.4f, 0}, {2.4f, 0.8f}, 0xe8743b, "Store");
    onController(store, controller, [](CareerMapManager& m) {
        if (SceneObject* s = m.Store.get()) s->setActive(true);
    });
    map.StoreButton = store.ref();
    // Bottom right, across from Back: the top middle is where the banner advertisement shows.
    SceneObject& upgrades = hudButton(e, "UpgradesButton", canvas, {7.3f, -4.4f, 0}, {2.8f, 0.8f},
                                      0x0984e3, "Upgrades");
    onController(upgrades, controller, [](CareerMapManager& m) {
        if (SceneObject* u = m.Upgrades.get()) u->setActive(true);
    });
}

}  // namespace

void buildCareerMapScene(Engine& e, const GameData& data) {
    GameManager::Instance();
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    const int levels = static_cast<int>(data.levels.size());

    SceneObject& controllerObject = e.create(std::string(tags::kCareerControllerName));
    controllerObject.add<AudioSource>();
    const ObjectRef controller = controllerObject.ref();
    // Left of the middle: the next level comes into view with the levels after it, and its
    // unlock bubble stays on the screen.
    SceneObject& centre = build::object(e, "CenterPos", {}, {kCentreX, 0, 0});

    // The world: the map content scrolls inside its holder.
    SceneObject& holder = build::object(e, "MapHolder", {}, {});
    SceneObject& content = build::object(e, "MapContent", holder.ref(), {});
    buildMeadow(e, content.ref(), levels);
    SceneObject& building = picture(e, "Building", content.ref(), {levelSpot(5).x - 1.2f, 3.0f, 5},
                                    {2.5f, 2.25f}, pic::kMapStoreBuilding);
    pressable(building);
    label(e, "Sign", building.ref(), {0, 0.78f, -0.05f}, {1.1f, 0.4f}, "SHOP", 0.3f);
    // Shut for a new player: greyed, with a lock and the level that opens the store.
    SceneObject& closed = build::object(e, "ShopClosed", building.ref(), {0, -0.25f, -0.1f});
    picture(e, "ShopLock", closed.ref(), {0, 0.15f, 0}, {0.5f, 0.6f}, pic::kMapLock);
    SceneObject& plaque =
        picture(e, "ShopOpensAt", closed.ref(), {0, -0.5f, 0}, {1.6f, 0.45f}, pic::kButton);
    plaque.get<Image>()->color = Color::rgb(0xfff3dc);
    label(e, "ShopOpensAtText", plaque.ref(), {0, 0, -0.01f}, {1.5f, 0.45f},
          "Level " + std::to_string(kStoreOpensAt), 0.28f);
    closed.setActive(false);
    building.add<ClosedLook>().sign = closed.ref();
    onController(building, controller, [](CareerMapManager& m) {
        if (SceneObject* s = m.Store.get()) s->setActive(true);
    });
    SceneObject& marker = picture(e, "UserPoint", content.ref(),
                                  levelSpot(1) + Vec3{-2.4f, LevelButton::kMarkerLift, -2},
                                  {0.9f, 1.12f}, pic::kMapMarker);
    pressable(marker);

    SceneObject& canvas = e.create("Canvas");
    canvas.add<Canvas>();
    CareerMapManager& map = controllerObject.add<CareerMapManager>();
    buildHud(e, canvas.ref(), controller, map);
    SceneObject& popUp = buildTargetPopUp(e, data, canvas.ref(), controller);
    SceneObject& purchases = messagePanel(e, data, "MapPurchases", "Purchases", canvas.ref());
    popUp.get<BoostPanel>()->Purchases = purchases.ref();
    SceneObject& upgrades = buildUpgradesPanel(e, data, canvas.ref(), {});
    SceneObject& upgradeShort =
        messagePanel(e, data, "MapUpgradePurchases", "UpgradePurchases", canvas.ref());
    upgrades.get<KitchenUpgradesScreen>()->Purchases = upgradeShort.ref();
    // The level-unlocked notice: child 1 holds the title (0) and the number badge (3, text 1).
    SceneObject& notice = *build::panel(e, *data.panel("LevelUnlockNot"), canvas.ref()).root();
    buildRewardPopUp(e, canvas.ref());
    // The store comes over every other panel of the map.
    const StoreParts store = buildStore(e, canvas.ref(), true, data.prices);
    popUp.get<BoostPanel>()->Store = store.panel;

    const MapParts parts{controller, content.ref(), marker.ref(), notice.ref()};
    for (const LevelRecord& level : data.levels)
        buildLevelButton(e, level, parts);

    ScrollView& scroll = holder.add<ScrollView>();
    scroll.content = content.ref();
    scroll.maxX = 0;
    // The last level can come as near the centre as the first one stands at the start.
    scroll.minX = std::min(0.f, -(levelSpot(levels).x + kLastLevelMargin - kHalfWidth));

    map.masterHolder = holder.ref();
    map.CenterPos = centre.ref();
    map.menuTap = "sounds/menu_tap.ogg";
    map.TargetPopUp = popUp.ref();
    map.Store = store.panel;
    map.StarterPack = store.starterPack;
    map.Purchases = purchases.ref();
    map.Upgrades = upgrades.ref();
    map.Building = building.ref();
    // Over everything, as the map comes in; it may open the store as it closes.
    map.Loading = build::mapLoading(e, canvas.ref(), map.Store).ref();
    build::musicPlayer(e, false);
    build::markSoundEffects(e);
    build::soundHandler(e);
    build::pressFeedback(e, canvas.ref());
}

}  // namespace gv
