/*
 * Builds a few independent objects, each moved or changed in its own way. The tile hands its
 * motion to the tween system once, the light waits inside a routine, the crate polls input on each
 * frame, and the button reaches its script through a named operation. The light, the crate and the
 * button's counter keep a tally in their script and report it through writeTrace.
 */
#include "scenes/demo_scene.h"

#include <nlohmann/json.hpp>

#include "base/game_manager.h"
#include "base/operations.h"
#include "base/tags.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace gv {

namespace {

// Scales up and down forever, and spins a little.
class DemoPulse final : public Script<DemoPulse> {
public:
    void onStart() override {
        TweenOptions pulse{.duration = 0.8f, .ease = Ease::InOutSine, .loop = Loop::PingPong};
        // Scale and rotation are separate tweens on one object, so their different durations drift
        // against each other.
        engine().tweens().scaleTo(objectRef(), {1.4f, 1.4f, 1}, pulse);
        TweenOptions spin{.duration = 2.f, .ease = Ease::InOutQuad, .loop = Loop::PingPong};
        engine().tweens().rotateTo(objectRef(), {0, 0, 45}, spin, Space::Local);
    }
};

// A light that a routine switches every half second of game time.
class DemoBlinker final : public Script<DemoBlinker> {
public:
    int blinks = 0;
    void onStart() override { startRoutine(blink()); }
    TimedRoutine blink() {
        for (;;) {
            // The wait comes first, so the light keeps its starting colour for the first half
            // second. Odd counts then give the bright colour and even counts the dark one.
            co_await waitSeconds(0.5);
            ++blinks;
            if (auto* img = object().get<Image>())
                img->color = blinks % 2 ? Color::rgb(0xffd23f) : Color::rgb(0x5a4a1f);
        }
    }
    void writeTrace(nlohmann::json& state) const override { state["blinks"] = blinks; }
};

// A crate in the world: a press on it changes its colour and pops it.
class DemoCrate final : public Script<DemoCrate> {
public:
    int presses = 0;
    void onFrame() override {
        // The cheap button test comes first, so the picker is asked only on a frame with a press.
        if (!input().buttonDown()) return;
        if (!engine().picker().pickOwn(object(), input().pointerPosition())) return;
        ++presses;
        if (auto* img = object().get<Image>())
            img->color = presses % 2 ? Color::rgb(0x3fa34d) : Color::rgb(0xc0392b);
        // The crate snaps to 0.6 before the tween starts, so a press shows at once. OutBack then
        // overshoots full size a little before settling at 1.
        object().setLocalScale({0.6f, 0.6f, 1});
        engine().tweens().scaleTo(objectRef(), {1, 1, 1},
                                  {.duration = 0.3f, .ease = Ease::OutBack});
    }
    void writeTrace(nlohmann::json& state) const override { state["cratePresses"] = presses; }
};

// The screen button's target: counts presses into its label.
class DemoCounter final : public Script<DemoCounter> {
public:
    ObjectRef label;
    int count = 0;
    bool invokeOperation(std::string_view name) override {
        // Any other operation name is reported as not handled and leaves the count alone.
        if (name != ops::kCount) return false;
        ++count;
        // The press is counted even when the label is gone or has no text; only the display is
        // skipped.
        if (SceneObject* l = label.get())
            if (auto* t = l->get<Text>()) t->text = "Presses: " + std::to_string(count);
        return true;
    }
    void writeTrace(nlohmann::json& state) const override { state["buttonPresses"] = count; }
};

}  // namespace

void buildDemoScene(Engine& engine) {
    GameManager::Instance();
    engine.time().targetFrameRate = 50;

    SceneObject& floor = engine.create("Background");
    // A larger z lies further back, so the floor stays behind the objects at z 0.
    floor.setPosition({0, 0, 10});
    auto& floorImage = floor.add<Image>();
    floorImage.size = {17.8f, 10};
    floorImage.color = Color::rgb(0x2b3a55);

    SceneObject& tile = engine.create("Pulse");
    tile.setPosition({-5, 1, 0});
    auto& tileImage = tile.add<Image>();
    tileImage.size = {2, 2};
    tileImage.color = Color::rgb(0xe67e22);
    tile.add<DemoPulse>();

    SceneObject& light = engine.create("Blinker");
    light.setPosition({0, 2.5f, 0});
    auto& lightImage = light.add<Image>();
    lightImage.size = {1.5f, 1.5f};
    lightImage.ellipse = true;
    // Matches the blinker's even-count colour, since blinks starts at 0.
    lightImage.color = Color::rgb(0x5a4a1f);
    light.add<DemoBlinker>();

    SceneObject& crate = engine.create("Crate");
    crate.setTag(tags::kIngredient);
    crate.setPosition({5, 0.5f, 0});
    auto& crateImage = crate.add<Image>();
    crateImage.size = {2.5f, 2.5f};
    crateImage.color = Color::rgb(0xc0392b);
    // Same width and height as the picture, so the area that takes presses is the crate as seen.
    crate.add<BoxCollider>().size = {2.5f, 2.5f, 1};
    crate.add<DemoCrate>();

    SceneObject& canvas = engine.create("Canvas");
    canvas.add<Canvas>();
    SceneObject& title = engine.create("Title", canvas.ref());
    title.setPosition({0, 4.2f, 0});
    auto& titleText = title.add<Text>();
    titleText.text = "Grillvane engine demo";
    titleText.size = {10, 0.8f};
    titleText.fontSize = 0.55f;

    SceneObject& label = engine.create("Counter", canvas.ref());
    label.setPosition({0, -2.4f, 0});
    auto& labelText = label.add<Text>();
    labelText.text = "Presses: 0";
    labelText.size = {6, 0.8f};

    SceneObject& button = engine.create("PressMe", canvas.ref());
    button.setPosition({0, -3.6f, 0});
    auto& buttonImage = button.add<Image>();
    buttonImage.size = {3.2f, 1};
    buttonImage.color = Color::rgb(0x27ae60);
    auto& b = button.add<Button>();
    // Must stay the name that DemoCounter accepts, or presses will not be counted.
    b.operation = ops::kCount;
    SceneObject& buttonLabel = engine.create("PressMeLabel", button.ref());
    buttonLabel.add<Text>().text = "Press me";
    buttonLabel.get<Text>()->size = {3.2f, 1};
    // The counter writes to the separate text above the button, not to the button's own caption,
    // so that text has to be created before this line.
    button.add<DemoCounter>().label = label.ref();
}

}  // namespace gv
