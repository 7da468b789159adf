#include "scenes/game_scene.h"

#include <algorithm>

#include "base/game_data.h"
#include "base/game_manager.h"
#include "base/operations.h"
#include "base/save_keys.h"
#include "base/saved_values.h"
#include "base/tags.h"
#include "customers/customer_controller.h"
#include "customers/menu_product.h"
#include "effects/cooking_dial.h"
#include "effects/homing_flight.h"
#include "frontend/first_level_hints.h"
#include "frontend/flight_layer.h"
#include "frontend/grill_warning.h"
#include "frontend/player_words.h"
#include "kitchen/candy_controller.h"
#include "kitchen/candy_mover.h"
#include "kitchen/coffee_maker_controller.h"
#include "kitchen/coins_trail.h"
#include "kitchen/floating_text.h"
#include "kitchen/glass_fill_anim.h"
#include "kitchen/grill_controller.h"
#include "kitchen/grilling_time.h"
#include "kitchen/ingredients_controller.h"
#include "kitchen/plate_controller.h"
#include "kitchen/product_mover.h"
#include "kitchen/product_prices.h"
#include "kitchen/side_request_mover.h"
#include "kitchen/side_requests_controller.h"
#include "kitchen/trash_bin_controller.h"
#include "play/dialogue_manager.h"
#include "play/main_game_controller.h"
#include "play/pause_manager.h"
#include "scenes/build_kit.h"
#include "scenes/customer_figure.h"
#include "scenes/loading_panels.h"
#include "scenes/pictures.h"
#include "scenes/result_panels.h"
#include "scenes/sound_settings.h"
#include "scenes/store_panels.h"
#include "sound/sfx_player.h"
#include "sound/sound_effect_switch.h"

namespace gv {

namespace {

using build::hexColor;

constexpr Vec2 kStation{1.3f, 1.1f};
// A stool's seat stands this far below a seated customer's centre: it takes the customer's hips,
// and the counter in front hides the legs.
constexpr float kSeatBelowHeight = 0.65f;
// The counter is drawn in front of the customers (z 5) and behind the stations (z 0 to 1).
constexpr float kCounterZ = 4;
// Stools stand behind the seated customers; customers walking in or out pass behind the stools,
// so they never cross a seated customer or the counter in front.
constexpr float kStoolZ = 8;
constexpr float kWalkLaneZ = 9;
const Color kCover = Color::rgb(0x6b6b6b);
// A station the level does not use is shuttered in front of it and of whatever stands on it (a
// product in its holder stands 1 in front of the station).
constexpr float kClosedZ = -1.5f;
// A drinks machine's picture has its cup's place at the object's centre; its body stands this far
// up and left of it, this big.
constexpr Vec3 kMachineBody{-0.5f, 0.43f, 0};
constexpr Vec2 kMachineBodySize{1.75f, 1.5f};

struct Templates {
    std::vector<ObjectRef> ingredients, productIcons, sideIcons, customers;
    ObjectRef tick, money, coins, trail, candy, cost;
};

// ---- templates: copied by dispensers and customers, never shown themselves ----

void ingredientTemplates(Engine& e, const GameData& d, Templates& t) {
    for (const IngredientKind& k : d.ingredients) {
        SceneObject& o = e.createTemplate(k.name);
        o.setTag(k.raw ? tags::kRawIngredient : tags::kIngredient);
        Image& img = o.add<Image>();
        img.size = {0.9f, 0.45f};
        img.color = hexColor(k.color);
        if (k.raw) {
            // Drawn at half scale, as everything on a plate is; its raw look fills the grill.
            o.setLocalScale({0.5f, 0.5f, 0.5f});
            img.size = {1.8f, 0.9f};
            if (!k.cookingPictures.empty()) img.picture = k.cookingPictures.front();
        } else if (!k.pictures.empty()) {
            img.picture = k.pictures.front();
        }
        if (!img.picture.empty()) img.color = Color::white();
        build::pictureCollider(o, 0.2f);
        Button& discard = o.add<Button>();  // pressed to throw it away once burnt
        discard.setEnabled(false);
        auto& mover = o.add<ProductMover>();
        mover.factoryID = k.factoryID;
        mover.factoryCheckID = k.factoryCheckID;
        mover.PrevObjId = k.PrevObjId;
        mover.isInSequence = k.isInSequence;
        mover.ActiveState = k.line;
        mover.beforeAfterMat = k.cookingPictures;
        mover.nextImg = k.nextImg;
        auto& price = o.add<ProductPrices>();
        price.prices = k.prices;
        price.PrefString = k.priceKey;
        price.UpdateString = k.priceKey;
        price.UpdateSprite = k.pictures;
        price.isUpdateSprite = !k.raw && !k.pictures.empty();
        if (k.line == Product::Chips) {
            // A portion on a plate shows this child instead of the raw basket.
            SceneObject& portion = build::imageTemplate(
                e, "Portion", o.ref(), {0, 0, 0}, {0.8f, 0.6f}, hexColor(k.color),
                k.pictures.empty() ? "" : k.pictures.front());
            portion.setActive(false);
        }
        t.ingredients.push_back(o.ref());
    }
}

void iconTemplates(Engine& e, const GameData& d, Templates& t) {
    for (const ProductRecipe& p : d.products) {
        SceneObject& o = e.createTemplate("Product" + std::to_string(p.number));
        Image& img = o.add<Image>();
        img.size = {0.8f, 0.6f};
        // The icon takes the colour of the recipe's top ingredient, so orders read apart.
        const int top = p.ingredientsIDs.empty() ? 1 : p.ingredientsIDs.back();
        img.color = hexColor(d.ingredients[static_cast<std::size_t>(top - 1)].color);
        auto& pm = o.add<MenuProduct>();
        pm.totalIngredients = static_cast<int>(p.ingredientsIDs.size());
        pm.ingredientsIDs = p.ingredientsIDs;
        pm.UpdateSprite = p.iconPictures;
        pm.PrefString = p.iconKey;
        pm.isUpdateSprite = !p.iconPictures.empty();
        if (pm.isUpdateSprite)
            build::setPicture(o, p.iconPictures.front());
        else  // without a picture, the icon tells recipes apart by their size
            e.createTemplate("Count", o.ref()).add<Text>().text =
                std::to_string(p.ingredientsIDs.size());
        t.productIcons.push_back(o.ref());
    }
    for (const SideKind& s : d.sides) {
        SceneObject& o = e.createTemplate(s.name);
        Image& img = o.add<Image>();
        // A ready product stands in its holder at (1.7, 2.03) times this, an icon at 0.8.
        const Vec2 size{0.4f, 0.56f};
        img.size = size;
        img.color = hexColor(s.color);
        if (!s.picture.empty()) build::setPicture(o, s.picture);
        auto& mover = o.add<SideRequestMover>();
        mover.sideReqID = s.sideReqID;
        mover.needsProcess = s.machineFilled;
        mover.beforeAfterMat = {s.picture, s.iconPicture};
        mover.iconSize = s.iconSize;
        auto& price = o.add<ProductPrices>();
        price.prices = s.prices;
        price.PrefString = s.priceKey;
        build::pictureCollider(o, 0.2f);
        o.add<FlightLayer>();
        // The drink once poured: it grows over the empty cup, which then goes, so it is the
        // whole cup's look. An order icon has this filled to the top: without a fill picture it
        // would be a block of the product's colour over the icon, so it stays clear.
        SceneObject& fill = build::imageTemplate(
            e, "Fill", o.ref(), {0, 0, 0}, size,
            s.fillPicture.empty() ? Color::rgb(0, 0) : hexColor(s.color), s.fillPicture);
        Image& f = *fill.get<Image>();
        f.fillMethod = FillMethod::Vertical;
        f.fillAmount = 0;
        if (s.machineFilled) fill.add<GlassFillAnim>();
        t.sideIcons.push_back(o.ref());
    }
}

void effectTemplates(Engine& e, Templates& t) {
    using build::imageTemplate;
    using build::Shape;
    const Vec3 here{0, 0, 0};
    t.tick = imageTemplate(e, "Tick", {}, here, {0.5f, 0.5f}, Color::rgb(0x2ecc71), pictures::kTick,
                           Shape::Round)
                 .ref();

    SceneObject& money =
        build::textTemplate(e, "MoneyPopUp", {3, 0.8f}, 0.5f, Color::rgb(0xffd700));
    money.add<FloatingText>().myText = {"Thanks!", "Yummy!", "Great!"};
    t.money = money.ref();

    SceneObject& trail = imageTemplate(e, "TrailCoins", {}, here, {0.5f, 0.5f},
                                       Color::rgb(0xf1c40f), pictures::kCoin, Shape::Round);
    trail.add<HomingFlight>();
    trail.setActive(false);
    t.trail = trail.ref();

    SceneObject& coins = imageTemplate(e, "Coins", {}, here, {0.7f, 0.4f}, Color::rgb(0xf1c40f),
                                       pictures::kCoins, Shape::Round);
    coins.add<CoinsTrail>().TrailCoins = trail.ref();
    t.coins = coins.ref();

    SceneObject& candy = imageTemplate(e, "Candy", {}, here, {0.45f, 0.45f}, Color::rgb(0xff4fa3),
                                       pictures::kCandy, Shape::Round);
    build::pictureCollider(candy, 0.2f);
    candy.add<CandyMover>();
    t.candy = candy.ref();

    SceneObject& cost = build::textTemplate(e, "CandyCost", {2, 0.6f}, 0.45f, Color::rgb(0xd63031));
    cost.add<FloatingText>().myText = {""};
    t.cost = cost.ref();
}

void customerTemplates(Engine& e, const GameData& d, Templates& t) {
    for (const CustomerLook& look : d.customers) {
        SceneObject& o = e.createTemplate("Customer" + std::to_string(look.customerId));
        o.setTag(tags::kCustomer);
        Image& body = o.add<Image>();
        body.size = {1.4f, 2.2f};
        body.color = hexColor(look.color);
        if (!look.bodyPicture.empty()) build::setPicture(o, look.bodyPicture);
        o.add<AudioSource>();
        o.add<SoundEffectSwitch>();
        auto& c = o.add<CustomerController>();
        c.customerId = look.customerId;
        c.customerPatience = look.customerPatience;
        const ObjectRef root = o.ref();
        c.CustomerExpressions = build::customerFigure(e, look, o);
        SceneObject& heart =
            build::imageTemplate(e, "Heart", root, {0.65f, 1.0f, -0.1f}, {0.35f, 0.35f},
                                 Color::rgb(0xe84393), pictures::kHeart, build::Shape::Round);
        heart.setActive(false);
        c.Heart = heart.ref();
        SceneObject& bubble = build::imageTemplate(e, "RequestBubble", root, {0, 2.0f, -0.1f},
                                                   {2.6f, 1.1f}, Color::white(), pictures::kBubble);
        c.requestBubble = bubble.ref();
        for (int i = 0; i < 3; ++i) {
            SceneObject& slot = e.createTemplate("Slot" + std::to_string(i), bubble.ref());
            // A little above the middle: side icons hang 0.2 below their slot.
            slot.setLocalPosition({-0.8f + 0.8f * static_cast<float>(i), 0.08f, -0.05f});
            c.positionDummy.push_back(slot.ref());
        }
        c.patienceBarBG =
            build::imageTemplate(e, "PatienceBG", root, {0, 1.35f, -0.1f}, {1.4f, 0.18f},
                                 Color::rgb(0x2d3436), pictures::kPatienceBg)
                .ref();
        // The fill lies on its back, so a leaving customer's bar goes as a whole when its back
        // is hidden.
        SceneObject& fg =
            build::imageTemplate(e, "PatienceFG", c.patienceBarBG, {0, 0, -0.05f}, {1.36f, 0.14f},
                                 Color::rgb(0x00b894), pictures::kPatienceFg);
        Image& fgi = *fg.get<Image>();
        fgi.fillMethod = FillMethod::Horizontal;
        fgi.fillAmount = 1;
        c.patienceBarFG = fg.ref();
        c.availableProducts = t.productIcons;
        c.availableSideReqs = t.sideIcons;
        c.tick = t.tick;
        c.money3dText = t.money;
        c.CoinsPar = t.coins;
        c.orderIsOkSfx = {"sounds/order_ok_1.ogg", "sounds/order_ok_2.ogg"};
        c.receivedSomethingGoodSfx = "sounds/received.ogg";
        t.customers.push_back(root);
    }
}

// ---- the kitchen ----

SceneObject& station(Engine& e, const std::string& name, std::string_view tag, Vec3 at, Color color,
                     bool active, std::string_view picture) {
    SceneObject& o = build::image(e, name, {}, at, kStation, color);
    build::setPicture(o, picture);
    o.setTag(tag);
    // No collider: what lies on a grill or in a machine takes the presses.
    o.setActive(active);
    return o;
}

// A grill: child 0 the in-use look, child 1 the burn-protection mark (the frying look on a
// fryer), child 2 the cooking dial.
// The dial runs twice as long as the cooking (cook, then burn).
SceneObject& grill(Engine& e, const std::string& name, std::string_view tag, Vec3 at,
                   const std::string& timeKey, const std::vector<float>& cookTimes) {
    const bool fryer = tag == tags::kGrillChips;
    const std::string_view look = fryer                       ? pictures::kFryer
                                  : tag == tags::kGrillHotDog ? pictures::kGrillHotDog
                                                              : pictures::kGrill;
    SceneObject& g = station(e, name, tag, at, Color::rgb(0x34495e), false, look);
    auto& times = g.add<GrillingTime>();
    times.Times = cookTimes;
    times.PrefString = timeKey;
    auto& gc = g.add<GrillController>();
    gc.frySfx = "sounds/frying.ogg";
    gc.readySfx = "sounds/ready.ogg";
    gc.overburnSfx = "sounds/burnt.ogg";
    g.add<AudioSource>();
    SceneObject& inUse =
        build::image(e, "InUse", g.ref(), {0, 0, -0.02f}, {1.2f, 1.0f}, Color::rgb(0xe67e22, 0.6f));
    // A fryer keeps its own body while it works; its oil look shows that it does.
    if (fryer)
        inUse.get<Image>()->color.a = 0;
    else
        build::setPicture(inUse, pictures::kGrillInUse);
    inUse.setActive(false);
    SceneObject& second = fryer ? build::image(e, "Frying", g.ref(), {0, 0, -0.03f}, {1.2f, 1.0f},
                                               Color::rgb(0xf39c12))
                                : build::image(e, "Mark", g.ref(), {0.5f, 0.45f, -0.03f},
                                               {0.3f, 0.3f}, Color::rgb(0x74b9ff));
    build::setPicture(second, fryer ? pictures::kFryerFrying : pictures::kNoBurnMark);
    // A frying fryer hides its own picture and shows this look: the body stays, under the oil.
    if (fryer)
        build::setPicture(
            build::image(e, "Body", second.ref(), {0, 0, 0.02f}, kStation, Color::white()),
            pictures::kFryer);
    second.setActive(false);
    SceneObject& dial = build::object(e, "Dial", g.ref(), {0.45f, -0.4f, -0.3f});
    SceneObject& cook =
        build::image(e, "Cooked", dial.ref(), {}, {0.4f, 0.4f}, Color::rgb(0x2ecc71));
    build::setPicture(cook, pictures::kDial, true);
    cook.get<Image>()->fillMethod = FillMethod::Radial360;
    cook.get<Image>()->fillAmount = 0;
    SceneObject& burn =
        build::image(e, "Burnt", dial.ref(), {0, 0, -0.01f}, {0.4f, 0.4f}, Color::rgb(0xc0392b));
    build::setPicture(burn, pictures::kDial, true);
    burn.get<Image>()->fillMethod = FillMethod::Radial360;
    burn.get<Image>()->fillAmount = 0;
    auto& rs = dial.add<CookingDial>();
    for (float t : cookTimes)
        rs.Times.push_back(2 * t);
    rs.PrefString = timeKey;
    rs.isDeltaTime = true;
    rs.cookImage = cook.ref();
    rs.BurnImage = burn.ref();
    dial.setActive(false);
    // Smoke over a burnt item; three puffs that rise in turn.
    SceneObject& smoke = build::object(e, "Smoke", g.ref(), {0, 0.25f, -0.35f});
    for (int i = 0; i < 3; ++i)
        build::setPicture(build::image(e, "Puff" + std::to_string(i), smoke.ref(), {}, {0.6f, 0.5f},
                                       Color::white()),
                          pictures::kSmoke);
    smoke.setActive(false);
    auto& warning = g.add<GrillWarning>();
    warning.dial = dial.ref();
    warning.smoke = smoke.ref();
    return g;
}

// A plate stand: child 0 open look, child 1 closed look, child 2 the double-profit mark.
SceneObject& stand(Engine& e, const std::string& name, Vec3 at, bool chips) {
    SceneObject& s = build::object(e, name, {}, at + Vec3{0, -0.1f, 0.3f});
    if (!chips) {
        SceneObject& open =
            build::image(e, "Open", s.ref(), {}, {1.4f, 0.4f}, Color::rgb(0xbdc3c7));
        build::setPicture(open, pictures::kStandOpen);
        open.setActive(false);
        build::setPicture(build::image(e, "Closed", s.ref(), {}, {1.4f, 0.4f}, kCover),
                          pictures::kStandClosed);
    }
    SceneObject& mark = build::image(e, "DoubleProfit", s.ref(), {0.55f, 0.35f, -0.05f},
                                     {0.3f, 0.3f}, Color::rgb(0xf1c40f));
    build::setPicture(mark, pictures::kDoubleProfit);
    mark.setActive(false);
    return s;
}

SceneObject& plate(Engine& e, const std::string& name, std::string_view tag, Vec3 at) {
    SceneObject& p = build::image(e, name, {}, at, {1.2f, 0.35f}, Color::rgb(0xecf0f1));
    build::setPicture(p, pictures::kPlate);
    p.setTag(tag);
    build::pictureCollider(p, 0.5f);  // the plate and what lies on it
    auto& pc = p.add<PlateController>();
    pc.initialPosition = at;
    pc.trashSfx = "sounds/trash.ogg";
    p.add<AudioSource>();
    Button& serve = p.add<Button>();
    serve.operation = ops::kManageDeliveryDrag;
    p.add<FlightLayer>();
    p.setActive(false);
    return p;
}

// Wall, floor and counter beyond the design rectangle, for screens wider or taller than 16:9.
void backdrop(Engine& e) {
    struct Piece {
        const char* name;
        std::string_view picture;
        Vec3 at;
        Vec2 size;
    };
    const float side = 8.9f + 3;  // a side piece's centre: the edge plus half its 6 units
    for (const Piece& p :
         {Piece{"WallLeft", pictures::kWallLeft, {-side, 2.5f, 30}, {6, 5}},
          Piece{"WallRight", pictures::kWallRight, {side, 2.5f, 30}, {6, 5}},
          Piece{"WallTop", pictures::kWallTop, {0, 6.5f, 30}, {17.8f, 3}},
          Piece{"FloorLeft", pictures::kFloorLeft, {-side, -2.5f, 30}, {6, 5}},
          Piece{"FloorRight", pictures::kFloorRight, {side, -2.5f, 30}, {6, 5}},
          Piece{"FloorBottom", pictures::kFloorBottom, {0, -6.5f, 30}, {17.8f, 3}},
          Piece{"CounterLeft", pictures::kCounterSide, {-side, 0.3f, kCounterZ}, {6, 0.8f}},
          Piece{"CounterRight", pictures::kCounterSide, {side, 0.3f, kCounterZ}, {6, 0.8f}}})
        build::setPicture(build::image(e, p.name, {}, p.at, p.size, Color::white()), p.picture);
}

void kitchen(Engine& e, const GameData& d, const Templates& t, MainGameController& mc) {
    const KitchenLayout& k = d.kitchen;
    build::setPicture(build::image(e, "Wall", {}, {0, 2.5f, 30}, {17.8f, 5}, Color::rgb(0xf6e3c5)),
                      pictures::kWall);
    build::setPicture(
        build::image(e, "Floor", {}, {0, -2.5f, 30}, {17.8f, 5}, Color::rgb(0x8d6e63)),
        pictures::kFloor);
    build::setPicture(
        build::image(e, "Counter", {}, {0, 0.3f, kCounterZ}, {17.8f, 0.8f}, Color::rgb(0xa0522d)),
        pictures::kCounter);
    backdrop(e);

    // Grills of a line, each with the cover shown while it is not owned.
    auto grills = [&](const std::vector<Vec3>& at, const std::string& prefix, std::string_view tag,
                      const char* upgradeKey, const std::vector<float>& times,
                      std::vector<ObjectRef>& list, std::vector<ObjectRef>& covers) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            list.push_back(grill(e, prefix + n, tag, at[i], upgradeKey, times).ref());
            SceneObject& cover = build::image(e, prefix + "Cover" + n, {},
                                              at[i] + Vec3{0, 0, -0.5f}, kStation, kCover);
            build::setPicture(cover, pictures::kCover);
            covers.push_back(cover.ref());
        }
    };
    grills(k.burgerGrills, "BurgerGrill", tags::kGrill, "BurgerStove", k.burgerCookTimes,
           mc.BurgerStove, mc.DummyBurgStoveDhakn);
    grills(k.hotDogGrills, "HotDogGrill", tags::kGrillHotDog, "HotDogStove", k.hotDogCookTimes,
           mc.HotDogStove, mc.DummyHotStoveDhakn);
    for (std::size_t i = 0; i < k.chipsFryers.size(); ++i) {
        SceneObject& f = grill(e, "ChipsFryer" + std::to_string(i + 1), tags::kGrillChips,
                               k.chipsFryers[i], "ChipsMachine", k.chipsCookTimes);
        f.setActive(true);  // fryers are there unless the level has no chips
        mc.ChipsStove.push_back(f.ref());
    }
    auto plates = [&](const std::vector<Vec3>& at, const std::string& prefix, std::string_view tag,
                      bool chips, std::vector<ObjectRef>& list, std::vector<ObjectRef>& stands) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            stands.push_back(stand(e, prefix + "Stand" + n, at[i], chips).ref());
            list.push_back(plate(e, prefix + n, tag, at[i]).ref());
        }
    };
    plates(k.burgerPlates, "BurgerPlate", tags::kServerPlate, false, mc.BurgerPlates,
           mc.DummyBurgerPlates);
    plates(k.hotDogPlates, "HotDogPlate", tags::kServerPlateHotDog, false, mc.HotDogsPlates,
           mc.DummyHotDogsPlates);
    plates(k.chipsPlates, "ChipsPlate", tags::kServerPlateChips, true, mc.ChipsPlates,
           mc.DummyChipsPlates);
    for (auto& s : mc.DummyChipsPlates)
        s->setActive(false);

    // Drinks machines, each with its own station; the third child shows while a cup fills.
    int machineKind = 1;
    for (const SideKind& s : d.sides)
        if (s.machineFilled) machineKind = s.sideReqID;
    for (std::size_t i = 0; i < k.coffeeMakers.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& m = station(e, "CoffeeMaker" + n, tags::kCoffeeMaker, k.coffeeMakers[i],
                                 Color::rgb(0x7f8c8d), false, pictures::kCoffeeMaker);
        // A cup stands 0.48 left of the machine's centre and 0.2 above it: the picture is drawn
        // with its spout and drip tray there.
        m.get<Image>()->size = {2.59f, 2.19f};
        SceneObject& light = build::image(e, "Light", m.ref(), {0.02f, 0.9f, -0.05f}, {0.2f, 0.2f},
                                          Color::rgb(0xe74c3c));
        build::setPicture(light, pictures::kLightOff);
        SceneObject& pour = build::image(e, "Pour", m.ref(), {-0.48f, 0.5f, -0.05f}, {0.07f, 0.08f},
                                         Color::rgb(0x6f4e37));
        build::setPicture(pour, pictures::kPour);
        pour.setActive(false);
        SceneObject& filling = build::image(e, "Filling", m.ref(), {-0.48f, -0.36f, -0.05f},
                                            {1.1f, 0.1f}, Color::rgb(0xf39c12));
        build::setPicture(filling, pictures::kFilling);
        filling.setActive(false);
        auto& fillTime = m.add<GrillingTime>();
        fillTime.Times = k.drinkFillTimes;
        fillTime.PrefString = "ColaGlass";
        m.add<AudioSource>();
        auto& cm = m.add<CoffeeMakerController>();
        cm.lightGO = light.ref();
        cm.pourGO = pour.ref();
        cm.fillingGO = filling.ref();
        cm.processSfx = "sounds/pouring.ogg";
        cm.statusMat = {std::string(pictures::kLightOff), std::string(pictures::kLightOn)};
        mc.CoffeeMakers.push_back(m.ref());
        // The station that puts a fresh cup into this machine whenever it is empty.
        SceneObject& st =
            build::object(e, "CoffeeStation" + n, {}, k.coffeeMakers[i] + Vec3{0, 0, -0.2f});
        st.add<AudioSource>();
        auto& sr = st.add<SideRequestsController>();
        sr.needsProcess = true;
        sr.sideRequestsArray = t.sideIcons;
        sr.MyCan = st.ref();
        sr.sideReqID = machineKind;
        sr.CoffeeMaker = {m.ref()};
        sr.itemPick = "sounds/pick.ogg";
        st.setActive(false);
        mc.SideIngredients.push_back(st.ref());
    }
    if (!k.coffeeMakers.empty()) {
        SceneObject& dbl =
            build::image(e, "DoubleCoffeeMaker", {},
                         (k.coffeeMakers.front() + k.coffeeMakers.back()) / 2.f + Vec3{0, 0, 0.2f},
                         {2.6f, 1.3f}, Color::rgb(0x95a5a6));
        build::setPicture(dbl, pictures::kCoffeeMakerDouble);
        dbl.setActive(false);
        mc.DoubleCoffeMaker = dbl.ref();
    }
    // Ready side products wait in holders; the holder's own fixture is its one child.
    std::size_t holder = 0;
    for (const SideKind& s : d.sides) {
        if (s.machineFilled || holder >= k.readySideHolders.size()) continue;
        SceneObject& h = build::image(e, s.name + "Holder", {}, k.readySideHolders[holder++],
                                      {1.0f, 0.3f}, Color::rgb(0x95a5a6));
        build::setPicture(h, pictures::kHolder);
        build::object(e, "Fixture", h.ref(), {});
        h.add<AudioSource>();
        auto& sr = h.add<SideRequestsController>();
        sr.sideRequestsArray = t.sideIcons;
        sr.MyCan = h.ref();
        sr.sideReqID = s.sideReqID;
        sr.itemPick = "sounds/pick.ogg";
    }

    for (std::size_t i = 0; i < k.dispensers.size() && i < k.dispenserKinds.size(); ++i) {
        const IngredientKind& kind =
            d.ingredients[static_cast<std::size_t>(k.dispenserKinds[i] - 1)];
        SceneObject& can = build::object(e, kind.name + "Can", {}, k.dispensers[i]);
        AudioSource& refuse = can.add<AudioSource>();
        refuse.clip = "sounds/refused.ogg";
        SceneObject& disp =
            build::image(e, kind.name, can.ref(), {}, {1.1f, 0.9f}, hexColor(kind.color));
        if (!kind.dispenserPicture.empty()) build::setPicture(disp, kind.dispenserPicture);
        disp.setTag(tags::kIngredient);
        build::pictureCollider(disp, 0.5f);
        build::text(e, "Label", disp.ref(), {0, -0.62f, -0.05f}, {1.3f, 0.3f},
                    playerWords(kind.name), 0.2f, Color::rgb(0x2d3436));
        auto& ic = disp.add<IngredientsController>();
        ic.factoryID = kind.factoryID;
        ic.needsProcess = kind.raw;
        ic.ingredientsArray = t.ingredients;
        ic.MyCan = can.ref();
        mc.Ingredients.push_back(disp.ref());
    }

    SceneObject& bin =
        build::image(e, "TrashBin", {}, k.trashBin, {1.0f, 1.2f}, Color::rgb(0x636e72));
    bin.setTag(tags::kTrashbin);
    bin.add<Animator>().setEnabled(false);
    bin.add<AudioSource>();
    build::setPicture(bin, pictures::kTrashClosed);
    auto& binController = bin.add<TrashBinController>();
    binController.deleteSfx = "sounds/trash.ogg";
    binController.state = {std::string(pictures::kTrashClosed), std::string(pictures::kTrashOpen)};

    // The candy in hand is parented before the jar, so the jar sees it in the same frame.
    SceneObject& hand = build::object(e, "CandyInHand", {}, {});
    SceneObject& jar =
        build::image(e, "CandyJar", {}, k.candyJar, {0.9f, 1.1f}, Color::rgb(0xfd79a8));
    build::setPicture(jar, pictures::kCandyJar);
    jar.setTag(tags::kCandy);
    build::pictureCollider(jar, 0.5f);
    jar.add<AudioSource>();
    SceneObject& icon = build::image(e, "CandyIcon", jar.ref(), {-0.25f, 0.75f, -0.05f},
                                     {0.35f, 0.35f}, Color::rgb(0xff4fa3));
    icon.get<Image>()->ellipse = true;
    build::setPicture(icon, pictures::kCandy);
    SceneObject& count = build::text(e, "CandyCount", jar.ref(), {0.25f, 0.75f, -0.05f},
                                     {0.8f, 0.4f}, "x5", 0.3f, Color::rgb(0x2d3436));
    SceneObject& buy = build::image(e, "BuyMoreCandy", {}, k.candyJar + Vec3{0, -0.9f, -0.1f},
                                    {0.9f, 0.35f}, Color::rgb(0x27ae60));
    build::setPicture(buy, pictures::kBuyCandy);
    buy.setTag(tags::kBuyMoreCandy);
    build::pictureCollider(buy, 0.5f);
    build::text(e, "BuyLabel", buy.ref(), {0, 0, -0.05f}, {0.9f, 0.35f}, "+5", 0.25f);
    buy.setActive(false);
    auto& cc = jar.add<CandyController>();
    cc.CanPar = hand.ref();
    cc.candyGO = t.candy;
    cc.ingameCandyIcon = icon.ref();
    cc.availableCandyText = count.ref();
    cc.buyMoreCandyBtn = buy.ref();
    cc.moneyText = t.cost;
    cc.itemPick = "sounds/pick.ogg";
    cc.checkout = "sounds/checkout.ogg";

    for (std::size_t i = 0; i < k.shopItems.size(); ++i) {
        SceneObject& item = build::image(e, "ShopItem" + std::to_string(i + 1), {}, k.shopItems[i],
                                         {0.8f, 0.8f}, Color::rgb(0x55efc4));
        build::setPicture(item, pictures::kShopItems[i % std::size(pictures::kShopItems)]);
        item.setActive(false);
        mc.additionalItems.push_back(item.ref());
    }
}

// ---- what the level does not use ----

// The first career level that uses something, for the sign on it while it is closed.
template <class Uses>
int firstLevelThatUses(const GameData& d, Uses uses) {
    for (const LevelRecord& l : d.levels)
        if (uses(l)) return l.levelID;
    return 0;
}

bool usesLine(const GameData& d, const LevelRecord& l, Product line) {
    return std::any_of(l.availableProducts.begin(), l.availableProducts.end(), [&](int p) {
        return p >= 1 && static_cast<std::size_t>(p) <= d.products.size() &&
               d.products[static_cast<std::size_t>(p - 1)].line == line;
    });
}

// A shuttered station is out of work for the whole level: it makes nothing (no cup poured, no
// product put out, so no sound either) and takes no press (no collider to find it, no button
// to click), so nothing lights up or answers under the shutter. It stays in the scene, so the
// level controller opens and counts it as it does any station it owns.
void closeStation(const ObjectRef& ref) {
    SceneObject* station = ref.get();
    if (!station) return;
    if (auto* maker = station->get<SideRequestsController>()) maker->setEnabled(false);
    if (auto* box = station->get<BoxCollider>()) box->setEnabled(false);
    if (auto* button = station->get<Button>()) button->setEnabled(false);
}

// A shutter over a station (or a plate's place) that the level does not use, drawn over it and
// over what may stand on it; the stations under it are closed.
void shutter(Engine& e, const std::string& name, Vec3 at, Vec2 size, bool plate,
             std::initializer_list<ObjectRef> stations) {
    SceneObject& s = build::image(e, name, {}, at + Vec3{0, 0, kClosedZ}, size, Color::white());
    build::setPicture(s, plate ? pictures::kStandClosed : pictures::kCover);
    for (const ObjectRef& station : stations)
        closeStation(station);
}

// The level that opens a group of closed stations, on a plaque over the group's middle.
void opensAt(Engine& e, const std::string& name, Vec3 at, int level) {
    if (level <= 0) return;
    SceneObject& plaque = build::image(e, name, {}, at + Vec3{0, 0, kClosedZ - 0.05f}, {1.2f, 0.4f},
                                       Color::rgb(0xfff3dc));
    build::setPicture(plaque, pictures::kButton, true);
    build::text(e, name + "Text", plaque.ref(), {0, 0, -0.01f}, {1.2f, 0.4f},
                "Level " + std::to_string(level), 0.26f, Color::rgb(0x3b2a20));
}

// What the chosen career level does not use looks closed, as the grills not bought do, and says
// which level first uses it: the hot-dog grills and plates of a level without hot dogs, the chips
// plates of one without chips, the drinks machines and the holders of the sides it never asks
// for. Free play uses everything.
void closedForTheLevel(Engine& e, const GameData& d, const MainGameController& mc) {
    if (e.store().readString(keys::kGameMode) != keys::kModeCareer) return;
    const LevelRecord* now = d.level(e.store().readInt(keys::kCareerLevelId));
    if (!now) return;
    const KitchenLayout& k = d.kitchen;
    // A group's shutters are named for its stations, numbered from 1.
    const auto closeAll = [&](const std::string& name, const std::vector<ObjectRef>& stations,
                              const std::vector<Vec3>& at, Vec2 size, bool plate) {
        for (std::size_t i = 0; i < at.size(); ++i)
            shutter(e, name + std::to_string(i + 1), at[i], size, plate,
                    {i < stations.size() ? stations[i] : ObjectRef()});
    };
    const auto middle = [](const std::vector<Vec3>& at) {
        return at.empty() ? Vec3{} : (at.front() + at.back()) / 2.f;
    };
    if (!usesLine(d, *now, Product::HotDogs)) {
        closeAll("ClosedHotDogGrill", mc.HotDogStove, k.hotDogGrills, kStation, false);
        closeAll("ClosedHotDogPlate", mc.HotDogsPlates, k.hotDogPlates, {1.4f, 0.4f}, true);
        opensAt(e, "HotDogsOpenAt", middle(k.hotDogGrills) + Vec3{0, -0.25f, 0},
                firstLevelThatUses(
                    d, [&](const LevelRecord& l) { return usesLine(d, l, Product::HotDogs); }));
    }
    if (!now->canMakeChips) {
        closeAll("ClosedChipsPlate", mc.ChipsPlates, k.chipsPlates, {1.4f, 0.4f}, true);
        opensAt(e, "ChipsOpenAt", middle(k.chipsPlates) + Vec3{0, -0.45f, 0},
                firstLevelThatUses(d, [](const LevelRecord& l) { return l.canMakeChips; }));
    }
    // The drinks machines open in the kitchen (their upgrade), and each holder with its product.
    const std::size_t machines =
        std::min(k.coffeeMakers.size(),
                 static_cast<std::size_t>(std::max(0, e.store().readInt(keys::kColaMachine)) + 1));
    std::size_t holder = 0;
    for (std::size_t side = 0; side < d.sides.size(); ++side) {
        const SideKind& s = d.sides[side];
        const bool machine = s.machineFilled;
        if (!machine && holder >= k.readySideHolders.size()) continue;
        const Vec3 at = machine ? Vec3{} : k.readySideHolders[holder++];
        const auto asks = [side](const LevelRecord& l) {
            return std::find(l.sideReqId.begin(), l.sideReqId.end(), static_cast<int>(side)) !=
                   l.sideReqId.end();
        };
        if (asks(*now) || (machine && machines == 0)) continue;
        const int opens = firstLevelThatUses(d, asks);
        if (!machine) {
            shutter(e, "Closed" + s.name, at, {1.0f, 1.15f}, false, {e.find(s.name + "Holder")});
            opensAt(e, s.name + "OpenAt", at + Vec3{0, 0.2f, 0}, opens);
            continue;
        }
        // Each machine's cup station is the machine's entry of the side stations.
        for (std::size_t m = 0; m < machines; ++m)
            shutter(e, "Closed" + s.name + std::to_string(m + 1), k.coffeeMakers[m] + kMachineBody,
                    kMachineBodySize, false, {mc.CoffeeMakers[m], mc.SideIngredients[m]});
        opensAt(e, s.name + "OpenAt", k.coffeeMakers.front() + kMachineBody + Vec3{0, -0.4f, 0},
                opens);
    }
}

// The customer root's children have fixed roles: child 0 holds customers walking in or out,
// child s + 1 the customer of seat s, and the last child gives the seated height.
void customerRoot(Engine& e, const GameData& d, MainGameController& mc) {
    const KitchenLayout& k = d.kitchen;
    SceneObject& root = build::object(e, "Customers", {}, {0, 0, 5});
    SceneObject& walkway = build::object(e, "Walkway", root.ref(), {});
    // Drawn as a lane of its own, whatever depth a customer walking in or out stands at.
    walkway.setDrawLayer(kWalkLaneZ);
    for (std::size_t s = 0; s < k.seats.size(); ++s) {
        build::object(e, "Seat" + std::to_string(s + 1), root.ref(), {k.seats[s].x, 0, 0});
        build::setPicture(build::image(e, "Stool" + std::to_string(s + 1), {},
                                       {k.seats[s].x, k.seatedHeight - kSeatBelowHeight, kStoolZ},
                                       {1.0f, 0.5f}, Color::rgb(0x6d4c41)),
                          pictures::kStool);
    }
    build::object(e, "SeatHeight", root.ref(), {0, k.seatedHeight, 0});
    mc.CustPar = walkway.ref();
    mc.seatPositions = k.seats;
    mc.availableSeatForCustomers.assign(k.seats.size(), true);
    mc.InstantPoint = build::object(e, "SpawnPoint", {}, k.spawnPoint).ref();
    build::object(e, "CoinsParent", {}, {}).setTag(tags::kCoinsPar);
}

// ---- screen space: goal bars, texts and panels ----

// A goal bar: an icon and a word for what it counts, its fill, and the count on the right (the
// fill image is the count's parent).
struct BarLook {
    std::string_view icon;
    const char* label;
};
// `countName`: the count's object, "<name>Text" unless given.
ComponentRef<Text> bar(Engine& e, const std::string& name, ObjectRef canvas, float x, Color fill,
                       BarLook look, ObjectRef& container, const std::string& countName = {}) {
    SceneObject& b =
        build::image(e, name, canvas, {x, 4.62f, 0}, {3.2f, 0.6f}, Color::rgb(0x2d3436, 0.85f));
    build::setPicture(b, pictures::kBarBg);
    SceneObject& f = build::image(e, name + "Fill", b.ref(), {}, {3.1f, 0.5f}, fill);
    build::setPicture(f, pictures::kBarFill, true);
    f.get<Image>()->fillMethod = FillMethod::Horizontal;
    f.get<Image>()->fillAmount = 0;
    SceneObject& icon =
        build::image(e, name + "Icon", b.ref(), {-1.32f, 0, -0.02f}, {0.5f, 0.5f}, Color::white());
    build::setPicture(icon, look.icon);
    SceneObject& label = build::text(e, name + "Label", b.ref(), {-0.52f, 0, -0.02f}, {1.0f, 0.5f},
                                     look.label, 0.24f);
    label.get<Text>()->align = TextAlign::Left;
    SceneObject& t = build::text(e, countName.empty() ? name + "Text" : countName, f.ref(),
                                 {0.8f, 0, -0.02f}, {1.4f, 0.5f}, "", 0.3f);
    icon.get<Image>()->raycastTarget = false;
    // Bars only show: a press on one reaches the kitchen behind it.
    b.get<Image>()->raycastTarget = f.get<Image>()->raycastTarget = false;
    container = b.ref();
    return ComponentRef<Text>(t.get<Text>());
}

// The in-level store, over every other panel; the gem panel leads to it. It opens and closes
// through the dialogue manager, which takes the rectangle banner away while it shows.
void kitchenStore(Engine& e, ObjectRef canvas, DialogueManager& dm, const PriceList& prices) {
    const StoreParts store = buildStore(e, canvas, false, prices);
    dm.Store = store.panel;
    if (Button* close = store.close ? store.close->get<Button>() : nullptr) {
        close->target = dm.objectRef();
        close->operation = ops::kHideStore;
    }
}

void hud(Engine& e, const GameData& d, MainGameController& mc, ObjectRef controller) {
    SceneObject& canvas = build::object(e, std::string(tags::kCanvasName), {}, {});
    canvas.add<Canvas>();
    canvas.add<AudioSource>();
    canvas.add<SfxPlayer>().Sfx = {"sounds/accepted.ogg", "sounds/refused.ogg"};
    const ObjectRef c = canvas.ref();

    // A level shows two bars: its clock or its customers on the left, its money, hearts or
    // plates goal on the right, both clear of the top middle, where the banner advertisement is.
    constexpr float kLeftBar = -4.15f, kRightBar = 4.15f;
    // The bars stand in front of the whole kitchen but just behind the pause panel, whose dimming
    // covers them with the kitchen while the level is paused; its buttons stay on top.
    SceneObject& bars = build::object(e, "Bars", c, {});
    if (ObjectRef pause = e.find("PausePanel")) bars.setDrawLayer(pause->position().z + 0.1f);
    const ObjectRef b = bars.ref();
    // The clock is the clock bar's count: one text, which the free play's clock counts up in.
    mc.BarClockText = bar(e, "ClockBar", b, kLeftBar, Color::rgb(0x0984e3),
                          {pictures::kClock, "Time"}, mc.ClockBar, "TimeText");
    setText(mc.BarClockText, "--:--");
    mc.timeText = mc.BarClockText.objectRef();
    ObjectRef moneyBar;
    ComponentRef<Text> moneyFillText =
        bar(e, "MoneyBar", b, kRightBar, Color::rgb(0xfdcb6e), {pictures::kCoin, ""}, moneyBar);
    mc.MoneyBar = moneyBar;
    mc.moneyText = moneyFillText.objectRef();
    // This bar counts the customers who came in, served or not.
    mc.CustomerBarText = bar(e, "CustomersBar", b, kLeftBar, Color::rgb(0x00b894),
                             {pictures::kCustomerIcon, "Came in"}, mc.CustomersBar);
    mc.BarHeartText = bar(e, "HeartsBar", b, kRightBar, Color::rgb(0xe84393),
                          {pictures::kHeart, "Hearts"}, mc.HeartsBar);
    mc.BarPlateText = bar(e, "PlatesBar", b, kRightBar, Color::rgb(0xa29bfe),
                          {pictures::kPlateIcon, "Served"}, mc.PlatesBar);
    // The money goal is the money bar's word, so a level without one shows neither.
    SceneObject& mission =
        build::text(e, "MissionText", moneyBar, {-0.52f, 0, -0.02f}, {1.0f, 0.5f}, "", 0.26f);
    mission.get<Text>()->align = TextAlign::Left;
    mc.missionText = mission.ref();

    // The goal summary the goal and pause panels show.
    SceneObject& info = build::object(e, "GoalInfo", c, {0, 0, 0});
    info.setActive(false);
    auto infoText = [&](const char* name, float y) {
        return ComponentRef<Text>(
            build::text(e, name, info.ref(), {0, y, 0}, {6, 0.5f}, "", 0.4f).get<Text>());
    };
    mc.Customers = infoText("CustomersText", 1.0f);
    mc.PlateText = infoText("PlateText", 0.4f);
    mc.HeartText = infoText("HeartText", -0.2f);
    mc.BarMoneyText = infoText("BarMoneyText", -0.8f);
    mc.BarMissionText = infoText("BarMissionText", -1.4f);

    // The continue offer: its decline is the table's; the two ways on take their kind as an
    // argument, a typed call rather than a name.
    const build::Panel failed = build::panel(e, *d.panel("Continue"), c, controller);
    mc.FailedVidIcon = {failed["FailedVidIcon0"], failed["FailedVidIcon1"]};
    const auto continueBy = [controller](bool isGem) {
        return [controller, isGem] {
            if (SceneObject* o = controller.get())
                if (auto* level = o->get<MainGameController>()) level->RewardedGamePlay(isGem);
        };
    };
    failed["GemContinue"]->add<Button>().onClick = continueBy(true);
    failed["VideoContinue"]->add<Button>().onClick = continueBy(false);
    mc.Failed = failed.root();
    SceneObject& dialogs = build::object(e, "Dialogs", c, {});
    auto& dm = dialogs.add<DialogueManager>();
    targetPanel(e, d);
    const ResultPanels results = resultPanels(e, d, c, dialogs.ref(), mc.bgsounds);
    kitchenRewardPopUp(e, c);
    mc.Win = results.win;
    mc.Lost = results.lost;
    // The gem panel: its Store button opens the store through the dialogue manager.
    const build::Panel purchases = build::panel(e, *d.panel("KitchenPurchases"), c, dialogs.ref());
    const ObjectRef pr = purchases.root();
    const auto hide = [pr] { setActive(pr, false); };
    purchases["ClosePurchases"]->add<Button>().onClick = hide;
    if (Button* open = purchases["OpenStore"]->get<Button>()) open->onClick = hide;
    mc.Purchases = pr;
    dm.SettingPanel =
        build::settingsPanel(e, c, dialogs.ref(), std::string(ops::kHideSetting)).ref();
    kitchenStore(e, c, dm, d.prices);
    if (ObjectRef pause = e.find("PausePanel")) dm.pausePlane = pause;
}

// The pause button and panel live in the world, in front of everything (the camera is at
// z = -10), and are pressed by the pause controller's ray: named objects with colliders, laid
// out by the "Pause" panel table. The panel's own collider keeps presses from reaching the
// stations behind it.
void pausePanel(Engine& e, const GameData& d) {
    const build::Panel pause = build::panel(e, *d.panel("Pause"), {});
    SceneObject& controller = build::object(e, "PauseController", {}, {});
    auto& pm = controller.add<PauseManager>();
    pm.pausePlane = pause["PausePanel"];
    pm.awayNote = pause["PauseAway"];
}

// What the first-level hints may teach in the level being started: everything in levels 1 to 3,
// later what the level brings that the one before it did not.
void firstLevelHints(Engine& e, const GameData& d) {
    SceneObject& o = build::object(e, "Hints", {}, {});
    auto& h = o.add<FirstLevelHints>();
    const int id = readSavedInt(e.store(), keys::kCareerLevelId);  // 0 to 30: id - 1 is safe
    const LevelRecord* now = d.level(id);
    const LevelRecord* before = d.level(id - 1);
    h.teachesEverything = now && id <= 3;
    if (now && before && !h.teachesEverything) {
        const auto& kinds = d.kitchen.dispenserKinds;
        for (int i = before->UnlockIngridents; i < now->UnlockIngridents; ++i)
            if (i >= 0 && static_cast<std::size_t>(i) < kinds.size()) {
                const IngredientKind& k = d.ingredients[static_cast<std::size_t>(kinds[i] - 1)];
                h.teaches.push_back(k.name);  // its dispenser, and cooked, itself
            }
        for (int side : now->sideReqId)
            if (std::find(before->sideReqId.begin(), before->sideReqId.end(), side) ==
                    before->sideReqId.end() &&
                side >= 0 && static_cast<std::size_t>(side) < d.sides.size())
                h.teaches.push_back(d.sides[static_cast<std::size_t>(side)].name);
        if (now->canMakeChips && !before->canMakeChips)
            for (const char* item : {"RawChips", "ServeChips"})
                h.teaches.push_back(item);
        if (now->canUseCandy && !before->canUseCandy) h.teaches.push_back("Candy");
    }
    SceneObject& hand =
        build::image(e, "HintHand", o.ref(), {0, 0, -7}, {0.66f, 0.66f}, Color::white());
    build::setPicture(hand, pictures::kHand);
    hand.setActive(false);
    // The line sits under the dispensers' labels, clear of everything that is pressed.
    SceneObject& band = build::image(e, "HintBand", o.ref(), {0, -4.74f, -7}, {9.5f, 0.46f},
                                     Color::rgb(0x2d3436, 0.85f));
    build::text(e, "HintLine", band.ref(), {0, 0, -0.01f}, {9.3f, 0.42f}, "", 0.3f);
    band.setActive(false);
    h.hand = hand.ref();
    h.band = band.ref();
}

// The settings entry of the pause panel opens the settings panel through the dialogue manager,
// which hides the pause panel meanwhile; the dialogue manager comes with the screen-space panels.
void settingsEntry(Engine& e) {
    SceneObject* entry = e.find(ops::kBtnSettings).get();
    if (Button* b = entry ? entry->get<Button>() : nullptr) b->target = e.find("Dialogs");
}

// The pause panel's free gift asks the level controller for a free-reward video; the reward
// pop-up shows over the paused kitchen once the video pays out.
void freeGiftEntry(Engine& e) {
    SceneObject* entry = e.find(ops::kBtnFreeGift).get();
    if (Button* b = entry ? entry->get<Button>() : nullptr)
        b->target = e.find(tags::kGameControllerName);
}

}  // namespace

void buildGameScene(Engine& e, const GameData& d) {
    GameManager::Instance();
    e.camera().position = {0, 0, -10};
    e.camera().orthographicSize = 5;
    Templates t;
    ingredientTemplates(e, d, t);
    iconTemplates(e, d, t);
    effectTemplates(e, t);
    customerTemplates(e, d, t);

    SceneObject& controllerObject = e.create(std::string(tags::kGameControllerName));
    controllerObject.setTag(tags::kGameController);
    controllerObject.add<AudioSource>();
    auto& mc = controllerObject.add<MainGameController>();
    mc.customers = t.customers;
    mc.OpenHotDogStove = d.kitchen.hotDogGrillsAtStart;
    mc.openHotDogPlates = d.kitchen.hotDogPlatesAtStart;
    mc.timeEndSfx = "sounds/time_up.ogg";
    mc.winSfx = "sounds/win.ogg";
    mc.loseSfx = "sounds/lose.ogg";
    SceneObject& ambience = e.create("KitchenAmbience");
    AudioSource& amb = ambience.add<AudioSource>();
    amb.clip = "sounds/kitchen_ambience.ogg";
    amb.loop = true;
    amb.playOnEnable = true;
    mc.bgsounds = {ambience.ref()};

    kitchen(e, d, t, mc);
    // The stations' sizzles and pours are kitchen sounds too: a paused kitchen is quiet.
    for (const auto* list : {&mc.BurgerStove, &mc.HotDogStove, &mc.ChipsStove, &mc.CoffeeMakers})
        mc.bgsounds.insert(mc.bgsounds.end(), list->begin(), list->end());
    customerRoot(e, d, mc);
    pausePanel(e, d);
    // A customer's thanks rise in front of the kitchen but, as the bars do, just behind the pause
    // panel, whose dimming covers them while the level is paused.
    if (ObjectRef pause = e.find("PausePanel"))
        if (SceneObject* money = t.money.get()) money->setDrawLayer(pause->position().z + 0.1f);
    hud(e, d, mc, controllerObject.ref());
    build::pressFeedback(e, e.find("Canvas"));
    closedForTheLevel(e, d, mc);
    firstLevelHints(e, d);
    settingsEntry(e);
    freeGiftEntry(e);
    build::kitchenLoading(e);
    build::markSoundEffects(e);
    build::soundHandler(e);
}

}  // namespace gv
