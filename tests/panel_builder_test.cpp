// The generic panel builder: a panel table becomes a tree of named objects whose buttons call
// their operations on the panel's target.
#include "core/operations.h"
#include "scenes/build_kit.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

class Counter final : public Script<Counter> {
public:
    int nexts = 0;
    bool invokeOperation(std::string_view name) override {
        if (name != ops::kNext) return false;
        ++nexts;
        return true;
    }
};

PanelTable endPanel() {
    PanelTable t;
    t.name = "End";
    t.items = {
        {.name = "End", .position = {0, 0, 0}, .active = false},
        {.name = "Board",
         .parent = "End",
         .position = {0, 0, 0},
         .size = {9, 6},
         .color = "#1d2a3a",
         .alpha = 0.5f,
         .picture = "pictures/ui/panel.svg"},
        {.name = "Go",
         .parent = "End",
         .position = {1, -2, 0},
         .size = {3, 1},
         .color = "#00b894",
         .picture = "pictures/ui/button.svg",
         .tint = true,
         .collider = true,
         .button = std::string(ops::kNext)},
        {.name = "GoLabel",
         .parent = "Go",
         .position = {0, 0, -0.1f},
         .size = {3, 1},
         .text = "Go on",
         .fontSize = 0.3f},
    };
    return t;
}

TEST_F(EngineTest, APanelTableBecomesNamedObjectsUnderTheirParents) {
    SceneObject& canvas = engine.create("Canvas");
    SceneObject& dialogs = engine.create("Dialogs");
    Counter& counter = dialogs.add<Counter>();
    const build::Panel p = build::panel(engine, endPanel(), canvas.ref(), dialogs.ref());

    ASSERT_EQ(p.objects.size(), 4u);
    EXPECT_EQ(p.root(), p["End"]);
    EXPECT_EQ(p.root()->parent(), canvas.ref());
    EXPECT_FALSE(p.root()->activeSelf());
    EXPECT_EQ(p["Board"]->parent(), p["End"]);
    EXPECT_EQ(p["GoLabel"]->parent(), p["Go"]);
    EXPECT_FALSE(p["Missing"]);

    const Image& board = *p["Board"]->get<Image>();
    EXPECT_EQ(board.picture, "pictures/ui/panel.svg");
    EXPECT_EQ(board.color.r, 1.f);  // a picture shows as drawn, keeping the alpha
    EXPECT_EQ(board.color.a, 0.5f);
    const Image& go = *p["Go"]->get<Image>();
    EXPECT_NE(go.color.r, 1.f);                             // tinted
    EXPECT_TRUE(p["Go"]->get<BoxCollider>()->fitsPicture);  // pressed on its picture
    EXPECT_EQ(p["Go"]->localPosition().y, -2.f);
    EXPECT_EQ(p["GoLabel"]->get<Text>()->text, "Go on");
    EXPECT_EQ(p["GoLabel"]->get<Text>()->fontSize, 0.3f);
    EXPECT_EQ(p["Board"]->get<Text>(), nullptr);
    EXPECT_EQ(p["GoLabel"]->get<Image>(), nullptr);

    p["Go"]->get<Button>()->click();
    EXPECT_EQ(counter.nexts, 1);
}

}  // namespace
}  // namespace gv
