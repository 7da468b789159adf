/*
 * Checks how GameManager keeps to a single object, whether it comes from the getter, a scene load
 * or a copied template. The static instance pointer is the state these paths share, and each test
 * compares it or the getter's result with the object expected to win. Object counts catch extras
 * that comparing addresses alone would miss.
 */
#include "base/game_manager.h"

#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

TEST_F(EngineTest, GameManagerGetterCreatesOneObjectOnceWithDefaultFlags) {
    ASSERT_EQ(GameManager::instance, nullptr);
    GameManager& first = GameManager::Instance();
    EXPECT_EQ(&GameManager::Instance(), &first);
    // Counted after both getter calls, so a second object would make this 2.
    EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 1u);
    EXPECT_EQ(first.object().name(), "GameManager");
    EXPECT_TRUE(first.object().survivesSceneLoad());
    EXPECT_FALSE(first.isGamePlay || first.isLevelUnlock || first.isBoostUnlock ||
                 first.isBurnBoost || first.isCookBoost || first.isProfitBoost || first.isNot ||
                 first.isFirstLoading);
    EXPECT_EQ(first.LevelId, 0);
    EXPECT_EQ(first.SpecialOfferCount, 0);
}

TEST_F(EngineTest, AGameManagerThatComesWithALaterSceneRemovesItself) {
    engine.registerScene("Menu", [](Engine& e) { e.create("GameManager").add<GameManager>(); });
    engine.loadScene("Menu");
    GameManager* first = GameManager::instance;
    ASSERT_NE(first, nullptr);
    // A non-default value marks the first manager; a replacement would read 0 at the end.
    first->SpecialOfferCount = 2;
    engine.loadScene("Menu");  // comes with its own GameManager
    frame();
    int count = 0;
    for (const ObjectRef& r : engine.sceneOrder())
        if (r->get<GameManager>()) ++count;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(GameManager::instance, first);
    EXPECT_EQ(GameManager::Instance().SpecialOfferCount, 2);
}

TEST_F(EngineTest, GetterFindsAnActiveGameManagerBeforeCreatingOne) {
    SceneObject& o = engine.createTemplate("tpl");
    o.add<GameManager>();
    SceneObject& copy = engine.instantiate(o);
    // Its onCreate registered it already; the getter hands it out and makes no other.
    EXPECT_EQ(&GameManager::Instance(), copy.get<GameManager>());
    // A getter that made its own object would give 3.
    EXPECT_EQ(engine.objectCount(), 2u);  // the template and the copy
}

}  // namespace
}  // namespace gv
