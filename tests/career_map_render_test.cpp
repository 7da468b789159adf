// The career map's screens at the smallest window: every text on screen is drawn large enough
// to read, and every picture it shows can be drawn.
#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/career_map_fixture.h"

namespace gv {
namespace {

class CareerMapRenderTest : public testing::CareerMapTest {
protected:
    static constexpr float kSmallestReadablePixels = 10;

    // The texts of this frame that lie on the screen and are smaller than the smallest readable.
    std::vector<std::string> tooSmall() {
        DrawList frame;
        engine.buildDrawList(frame);
        std::vector<std::string> small;
        for (const DrawItem& item : frame.items) {
            if (item.kind != DrawItem::Kind::Text || !item.text || item.text->empty()) continue;
            const bool onScreen = item.center.x > 0 && item.center.x < frame.width &&
                                  item.center.y > 0 && item.center.y < frame.height;
            if (onScreen && item.fontPixels < kSmallestReadablePixels)
                small.push_back(*item.text + " (" + std::to_string(item.fontPixels) + " px)");
        }
        return small;
    }
    void expectReadable(const char* screen) {
        for (const std::string& t : tooSmall())
            ADD_FAILURE() << screen << ": '" << t << "' is too small to read";
    }
};

TEST_F(CareerMapRenderTest, EveryScreenOfTheMapCanBeReadAtTheSmallestWindow) {
    engine.camera().setScreen(kSmallestWindowWidth, kSmallestWindowHeight);
    openMap(5);
    expectReadable("the map");
    tapLevel(9);
    expectReadable("the unlock bubble");
    tapLevel(6);
    seconds(0.3);
    ASSERT_TRUE(active("TargetPopUp"));
    expectReadable("the target pop-up");
    tap("ProfitLock");
    expectReadable("a boost's lock offer");
    panel().HideBNot();
    store.writeInt(keys::kBurnBoost, 0);
    tap("BurnBoostBtn");
    ASSERT_TRUE(active("BoostPurchase"));
    expectReadable("the boost purchase");
    panel().PurchaseBurnBoost();
    ASSERT_TRUE(active("Purchases"));
    expectReadable("the purchase panel");
    level(9).UnlockLevel();
    videos.pay(engine);
    expectReadable("the level-unlocked notice");
    // A text that is too small is caught.
    engine.find("LevelUnlockNot")->child(1)->child(0)->get<Text>()->fontSize = 0.2f;
    EXPECT_FALSE(tooSmall().empty());
}

TEST_F(CareerMapRenderTest, TheMapsPicturesAllDraw) {
    openMap(5);
    DrawList frame;
    engine.buildDrawList(frame);
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("grillvane-map-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(renderFrameToPng(frame, engine.assetsDir(), {}, png.string(), error)) << error;
    std::filesystem::remove(png);
    EXPECT_TRUE(failedPictures().empty()) << failedPictures().front();
}

}  // namespace
}  // namespace gv
