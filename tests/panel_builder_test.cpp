// The generic panel builder: a panel table becomes a tree of named objects whose buttons call
// their operations on the panel's target.
#include "base/operations.h"
#include "scenes/build_kit.h"
#include "tests/engine_fixture.h"

namespace gv {
namespace {

using testing::EngineTest;

// Two small panel tables go through build::panel, and the tests check the objects that come back
// by looking them up in the returned Panel by name or path. Counter is the receiving end of a
// button: it accepts ops::kNext and counts it, so a test can tell which object an operation
// reached. endPanel uses each name once and leaves its button without a target; lockPanel repeats
// names under two parents and names a target of its own. Buttons are clicked directly in one test
// and through pointer events, one per frame, in another.
class Counter final : public Script<Counter> {
public:
    int nexts = 0;
    bool invokeOperation(std::string_view name) override {
        // Any other name is turned down, so the count can rise through kNext alone.
        if (name != ops::kNext) return false;
        ++nexts;
        return true;
    }
};

// Two locks, each with an offer of the same parts: the names repeat under different parents.
PanelTable lockPanel() {
    PanelTable t;
    t.name = "Locks";
    t.items.push_back({.name = "Locks", .position = {0, 0, 0}});
    for (const char* lock : {"BurnLock", "CookLock"}) {
        // For BurnLock this gives "BurnLock/Offer". The children below need the whole path as
        // their parent, because plain "Offer" would fit two items.
        const std::string name = lock, offer = name + "/Offer";
        // 'B' puts BurnLock at x = -2; CookLock goes to x = 2. The target is the table's own root
        // item, not an object from outside the panel.
        t.items.push_back({.name = name,
                           .parent = "Locks",
                           .position = {lock[0] == 'B' ? -2.f : 2.f, 0, 0},
                           .size = {1.5f, 1.5f},
                           .color = "#2b2018",
                           .button = std::string(ops::kNext),
                           .target = "Locks"});
        // Centred on its lock and smaller than it (0.7 by 0.8 within 1.5 by 1.5), so a press at
        // its middle lies over both.
        t.items.push_back({.name = "Padlock",
                           .parent = name,
                           .position = {0, 0, 0},
                           .size = {0.7f, 0.8f},
                           .picture = "pictures/map/lock.svg",
                           .pressThrough = true});
        t.items.push_back({.name = "Offer",
                           .parent = name,
                           .position = {0, 1.8f, 0},
                           .size = {3, 2},
                           .picture = "pictures/map/bubble.svg"});
        t.items.push_back({.name = "Text",
                           .parent = offer,
                           .position = {0, 0.4f, 0},
                           .size = {3, 0.9f},
                           .text = std::string(name) + " offer"});
        // An empty text is still a text given, unlike the Offer item, which gives none. The
        // builder has to tell the two apart.
        t.items.push_back({.name = "Count",
                           .parent = offer,
                           .position = {0, -0.3f, 0},
                           .size = {1, 0.5f},
                           .text = ""});
    }
    return t;
}

// Board and Go both have a colour and a picture, but only Go asks for tint, so the two show what
// tint changes. Only the root is marked inactive.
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
    // The parent and the button target are different objects, so mixing up the two arguments would
    // show in the checks below.
    const build::Panel p = build::panel(engine, endPanel(), canvas.ref(), dialogs.ref());

    ASSERT_EQ(p.objects.size(), 4u);
    EXPECT_EQ(p.root(), p["End"]);
    EXPECT_EQ(p.root()->parent(), canvas.ref());
    EXPECT_FALSE(p.root()->activeSelf());
    EXPECT_EQ(p["Board"]->parent(), p["End"]);
    EXPECT_EQ(p["GoLabel"]->parent(), p["Go"]);
    // An unknown name gives an empty reference, which can be tested before use.
    EXPECT_FALSE(p["Missing"]);

    const Image& board = *p["Board"]->get<Image>();
    EXPECT_EQ(board.picture, "pictures/ui/panel.svg");
    EXPECT_EQ(board.color.r, 1.f);  // a picture shows as drawn, keeping the alpha
    EXPECT_EQ(board.color.a, 0.5f);
    const Image& go = *p["Go"]->get<Image>();
    // The red part of #00b894 is 0, so a red of 1 would mean the picture was left untinted like
    // the board's.
    EXPECT_NE(go.color.r, 1.f);                             // tinted
    EXPECT_TRUE(p["Go"]->get<BoxCollider>()->fitsPicture);  // pressed on its picture
    EXPECT_EQ(p["Go"]->localPosition().y, -2.f);
    EXPECT_EQ(p["GoLabel"]->get<Text>()->text, "Go on");
    EXPECT_EQ(p["GoLabel"]->get<Text>()->fontSize, 0.3f);
    // Components follow from what an item gives: no text means no Text, no picture means no Image.
    EXPECT_EQ(p["Board"]->get<Text>(), nullptr);
    EXPECT_EQ(p["GoLabel"]->get<Image>(), nullptr);

    // Go names no target in its table, so the operation goes to Dialogs, the object passed to the
    // builder.
    p["Go"]->get<Button>()->click();
    EXPECT_EQ(counter.nexts, 1);
}

TEST_F(EngineTest, ItemsWhoseNamesRepeatAreFoundByTheirPaths) {
    SceneObject& canvas = engine.create("Canvas");
    const PanelTable table = lockPanel();
    const build::Panel p = build::panel(engine, table, canvas.ref());

    // One root and two locks of five items each make 11 objects; items with the same name are not
    // merged.
    ASSERT_EQ(p.objects.size(), table.items.size());
    const ObjectRef burnText = p["BurnLock/Offer/Text"], cookText = p["CookLock/Offer/Text"];
    ASSERT_TRUE(burnText && cookText);
    EXPECT_NE(burnText, cookText);
    EXPECT_EQ(burnText->parent(), p["BurnLock/Offer"]);
    EXPECT_EQ(p["BurnLock/Offer"]->parent(), p["BurnLock"]);
    EXPECT_EQ(cookText->parent(), p["CookLock/Offer"]);
    EXPECT_EQ(burnText->get<Text>()->text, "BurnLock offer");
    EXPECT_EQ(cookText->get<Text>()->text, "CookLock offer");
    // A path starts at a name of its own; a name that several items have finds none of them.
    EXPECT_FALSE(p["Offer"]);
    EXPECT_FALSE(p["Text"]);
    // A path can't skip a level: the Offers are children of the locks, not of Locks itself.
    EXPECT_FALSE(p["Locks/Offer"]);
    EXPECT_EQ(p["Locks/BurnLock/Offer/Text"], burnText);
    // The table finds its items by the same paths.
    EXPECT_EQ(table.item("CookLock/Offer/Text")->text, "CookLock offer");
    // With two Offers in the table the lookup gives null rather than the first match.
    EXPECT_EQ(table.item("Offer"), nullptr);
}

TEST_F(EngineTest, AnEmptyTextIsATextBoxForAScriptToFill) {
    SceneObject& canvas = engine.create("Canvas");
    const build::Panel p = build::panel(engine, lockPanel(), canvas.ref());
    const Text* count = p["BurnLock/Offer/Count"]->get<Text>();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "");
    // The empty box still takes its width from the item's size of 1 by 0.5.
    EXPECT_EQ(count->size.x, 1.f);
    EXPECT_EQ(p["BurnLock/Offer"]->get<Text>(), nullptr);  // no text given: no text box
}

TEST_F(EngineTest, AButtonCallsTheItemItsTableNamesAndPressesPassThroughADecoration) {
    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& elsewhere = engine.create("Elsewhere");
    Counter& other = elsewhere.add<Counter>();
    const build::Panel p = build::panel(engine, lockPanel(), canvas.ref(), elsewhere.ref());
    // Added after the panel was built: the button holds the target object, and the Counter on it
    // is reached when the press comes.
    Counter& locks = p["Locks"]->add<Counter>();
    // The table's target, built before the button, and not the builder's.
    EXPECT_EQ(p["BurnLock"]->get<Button>()->target, p["Locks"]);

    // The panel hangs under a Canvas, so points must be projected with the screen-space camera,
    // not the world one.
    const Camera ui = engine.camera().screenSpace();
    const auto press = [&](ObjectRef at) {
        const Vec2 s = ui.worldToScreen(at->position());
        push(InputEvent::Kind::PointerDown, s.x, s.y);
        frame();
        push(InputEvent::Kind::PointerUp, s.x, s.y);
        frame();
    };
    // The padlock stands over the lock's middle and takes no press: the lock under it does.
    EXPECT_FALSE(p["BurnLock/Padlock"]->get<Image>()->raycastTarget);
    press(p["BurnLock/Padlock"]);
    EXPECT_EQ(locks.nexts, 1);
    EXPECT_EQ(other.nexts, 0);
    // Without it the padlock would keep the press for itself.
    p["BurnLock/Padlock"]->get<Image>()->raycastTarget = true;
    // The same press now stops at the padlock, so the count stays at the 1 it had.
    press(p["BurnLock/Padlock"]);
    EXPECT_EQ(locks.nexts, 1);
}

}  // namespace
}  // namespace gv
