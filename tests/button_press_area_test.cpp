// Every button of the screens takes a fingertip's press on a phone: on an 800x360 screen a press
// within 22 CSS pixels of a button's centre (a 44-pixel square) reaches it, however small the
// button is drawn, unless it falls on another button's picture or nearer another button's centre
// (buttons closer than a fingertip share the space between them). Checked in the real career
// map, its store and the kitchen's panels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/inapp_buttons.h"
#include "platform/widgets.h"
#include "tests/career_map_fixture.h"

namespace gv::testing {
namespace {

using K = InputEvent::Kind;
constexpr float kHalfFingertip = 22;  // CSS pixels of the phone, one each side of the centre

class ButtonPressAreaTest : public CareerMapTest {
protected:
    void SetUp() override { engine.camera().setScreen(800, 360); }

    Vec2 centre(const SceneObject& o) {
        return engine.camera().screenSpace().worldToScreen(o.position());
    }
    Vec2 drawnSize(const SceneObject& o) {
        const Image* image = o.get<Image>();
        const Vec3 s = o.lossyScale();
        const float ppu = engine.camera().screenSpace().pixelsPerUnit();
        return {std::fabs(image->size.x * s.x) * ppu, std::fabs(image->size.y * s.y) * ppu};
    }
    std::string buttonAt(Vec2 p) {
        const ObjectRef hit = engine.screenButtonAt(p);
        return hit ? hit->name() : "";
    }
    void pressAt(Vec2 p) {
        push(K::PointerDown, p.x, p.y);
        frame();
        push(K::PointerUp, p.x, p.y);
        frame();
    }
    // The four points a fingertip's width off the centre, each beyond the picture where the
    // picture is smaller than a fingertip.
    std::vector<Vec2> fingertipAround(const SceneObject& o) {
        const Vec2 c = centre(o);
        const float d = kHalfFingertip - 0.5f;
        return {{c.x - d, c.y}, {c.x + d, c.y}, {c.x, c.y - d}, {c.x, c.y + d}};
    }
    // Every screen button a press at its centre reaches (not one a panel covers).
    std::vector<SceneObject*> screenButtons() {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : engine.sceneOrder())
            if (SceneObject* o = r.get(); o && o->activeInHierarchy() && o->inScreenSpace())
                if (o->get<Button>() && o->get<Image>() && buttonAt(centre(*o)) == o->name())
                    out.push_back(o);
        return out;
    }
    void expectFingertipWide(const char* screen) {
        const std::vector<SceneObject*> buttons = screenButtons();
        EXPECT_FALSE(buttons.empty()) << screen;
        auto distance = [&](Vec2 p, const SceneObject& o) {
            const Vec2 c = centre(o);
            return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        };
        auto onPicture = [&](Vec2 p, const SceneObject& o) {
            const Vec2 c = centre(o), size = drawnSize(o);
            return std::fabs(p.x - c.x) <= size.x / 2 && std::fabs(p.y - c.y) <= size.y / 2;
        };
        for (SceneObject* b : buttons)
            for (const Vec2 p : fingertipAround(*b)) {
                const std::string got = buttonAt(p);
                if (got == b->name()) continue;
                const ObjectRef other = engine.find(got);
                EXPECT_TRUE(other &&
                            (onPicture(p, *other) || distance(p, *other) < distance(p, *b)))
                    << screen << ": a press at " << p.x << ", " << p.y << " near " << b->name()
                    << " (drawn " << drawnSize(*b).x << " x " << drawnSize(*b).y << ") reaches '"
                    << got << "'";
            }
    }
};

// The smallest of them: each is drawn less than a fingertip high, and a press just above or
// below its picture does what a press on it does; a press beyond the fingertip does not.
TEST_F(ButtonPressAreaTest, TheMapsBackTheStoresCloseAndItsTabsTakeAFingertipsPress) {
    store.writeInt(keys::kStoreUnlocked, 1);
    openMap(20);
    InappButtons* inapp = nullptr;
    const struct {
        const char* name;
        std::function<bool()> done;  // what a press on it does
    } cases[] = {
        {"StoreButton", [&] { return active("Store"); }},
        {"GemsTab", [&] { return inapp->tab() == "gems"; }},
        {"BoostTab", [&] { return inapp->tab() == "boosts"; }},
        {"CoinsTab", [&] { return inapp->tab() == "coins"; }},
        {"StoreClose", [&] { return !active("Store"); }},
        {"BackButton", [&] { return !map->canTapLevels(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("BackButton") && active("StarterPack")) tap("StarterPackClose");
        SceneObject* b = engine.find(c.name).get();
        ASSERT_NE(b, nullptr);
        const Vec2 drawn = drawnSize(*b);
        ASSERT_LT(drawn.y, 2 * kHalfFingertip) << "drawn " << drawn.x << " x " << drawn.y;
        const Vec2 at = centre(*b);
        const float beyondPicture = drawn.y / 2 + 3;
        ASSERT_LT(beyondPicture, kHalfFingertip);
        EXPECT_NE(buttonAt({at.x, at.y + kHalfFingertip + 2}), c.name) << "beyond the fingertip";
        EXPECT_EQ(buttonAt({at.x, at.y - beyondPicture}), c.name) << "just above the picture";
        pressAt({at.x, at.y + beyondPicture});
        inapp = InappButtons::instance;
        EXPECT_TRUE(c.done()) << "a press just below the picture did nothing";
    }
}

TEST_F(ButtonPressAreaTest, EveryButtonOfTheMapAndItsStoreTakesAFingertipsPress) {
    store.writeInt(keys::kStoreUnlocked, 1);
    openMap(20);
    expectFingertipWide("the map");
    tap("StoreButton");
    for (const char* tab : {"CoinsTab", "GemsTab", "BoostTab"}) {
        tap(tab);
        expectFingertipWide(tab);
    }
}

TEST_F(ButtonPressAreaTest, EveryButtonOfTheKitchensPanelsTakesAFingertipsPress) {
    start(KitchenTest::level(1));
    for (ObjectRef panel : {controller->Failed, controller->Lost}) {
        panel->setActive(true);
        seconds(2);  // the panel has sprung open
        expectFingertipWide(panel->name().c_str());
        panel->setActive(false);
    }
}

}  // namespace
}  // namespace gv::testing
