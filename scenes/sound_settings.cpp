/*
 * Builds the objects that carry a scene's music and sound, and the panel where the player switches
 * them. The marking pass walks the scene as it stands when called, so a source created later stays
 * unmarked until another pass. The panel carries one script that its switches call by operation
 * name, and building each switch writes the references to its two faces into that script's fields.
 */
#include "scenes/sound_settings.h"

#include "base/operations.h"
#include "frontend/settings_switches.h"
#include "scenes/build_kit.h"
#include "scenes/pictures.h"
#include "sound/music_controller.h"
#include "sound/sound_effect_switch.h"
#include "sound/sound_handler.h"

namespace gv::build {

namespace {
const Color kOn = Color::rgb(0x00b894), kOff = Color::rgb(0x636e72);

// A switch: a button whose two faces, children of it, say on and off.
void switchButton(Engine& e, const std::string& name, ObjectRef panel, float y,
                  const std::string& what, ObjectRef script, const std::string& operation,
                  ObjectRef& on, ObjectRef& off) {
    // With name "MusicSwitch" the faces become "MusicSwitchOn" and "MusicSwitchOff", and their
    // texts "MusicSwitchOnLabel" and "MusicSwitchOffLabel".
    SceneObject& b = object(e, name, panel, {0, y, 0});
    Button& press = b.add<Button>();
    press.target = script;
    press.operation = operation;
    press.size = {4.6f, 1};
    auto face = [&](const char* suffix, const std::string& label, Color color) {
        SceneObject& f = image(e, name + suffix, b.ref(), {}, {4.6f, 1}, color);
        setPicture(f, pictures::kButton, true);
        // A face only shows: the press belongs to the switch.
        f.get<Image>()->raycastTarget = false;
        text(e, f.name() + "Label", f.ref(), {}, {4.6f, 1}, label, 0.4f);
        return f.ref();
    };
    // Both faces lie on the same spot and nothing here hides either; the references handed back
    // let the script tell them apart.
    on = face("On", what + ": on", kOn);
    off = face("Off", what + ": off", kOff);
}
}  // namespace

SceneObject& musicPlayer(Engine& e, bool appliesSwitch) {
    SceneObject& o = e.create("MusicPlayer");
    o.setTag(std::string(MusicController::kTag));
    AudioSource& music = o.add<AudioSource>();
    music.clip = "sounds/music.ogg";
    music.loop = true;
    music.playOnEnable = true;
    music.volume = 0.6f;
    o.add<MusicController>().applySwitchOnCreate = appliesSwitch;
    return o;
}

SceneObject& soundHandler(Engine& e) {
    SceneObject& o = e.create("SoundHandler");
    o.add<SoundHandler>();
    return o;
}

void markSoundEffects(Engine& e) {
    // Sources that already have the mark are skipped, so a repeated call adds no second one.
    for (const ObjectRef& r : e.sceneOrder())
        if (SceneObject* o = r.get())
            if (o->get<AudioSource>() && !o->get<MusicController>() && !o->get<SoundEffectSwitch>())
                o->add<SoundEffectSwitch>();
}

SceneObject& settingsPanel(Engine& e, ObjectRef canvas, ObjectRef closeTarget,
                           const std::string& closeOperation, std::function<void()> close) {
    SceneObject& p = object(e, "SettingPanel", canvas, {});
    // A dim over the whole screen under an opaque board.
    image(e, "SettingDim", p.ref(), {}, {64, 36}, Color::rgb(0x000000, 0.55f));
    setPicture(image(e, "SettingBoard", p.ref(), {}, {7, 8}, Color::white()), pictures::kPanel);
    text(e, "SettingTitle", p.ref(), {0, 3.1f, 0}, {6, 1}, "Settings", 0.7f);
    auto& script = p.add<SettingsSwitches>();
    // `on` and `off` point at fields of the script above, which is why it is added before the
    // table is filled.
    struct Switch {
        const char* name;
        const char* what;
        std::string_view operation;
        ObjectRef *on, *off;
    };
    // Rows are 1 high and 1.15 apart, centred at 1.9, 0.75, -0.4 and -1.55. The last ends at
    // -2.05, above the close button's top at -2.5; a fifth, at -2.7, would overlap it.
    float y = 1.9f;
    for (const Switch& s :
         {Switch{"MusicSwitch", "Music", ops::kMusicOnOff, &script.MusicOn, &script.MusicOff},
          Switch{"SoundSwitch", "Sound", ops::kSoundOnOff, &script.SoundOn, &script.SoundOff},
          Switch{"HintsSwitch", "Hints", ops::kHintsOnOff, &script.HintsOn, &script.HintsOff},
          Switch{"FillScreenSwitch", "Fill screen", ops::kFillScreenOnOff, &script.FillScreenOn,
                 &script.FillScreenOff}}) {
        switchButton(e, s.name, p.ref(), y, s.what, p.ref(), std::string(s.operation), *s.on,
                     *s.off);
        y -= 1.15f;
    }
    SceneObject& done = button(e, "CloseSetting", p.ref(), {0, -2.9f, 0}, {3, 0.8f},
                               Color::rgb(0x0984e3), "Done", closeTarget, closeOperation);
    // An empty `close` leaves the button with just the target and operation given above.
    if (close) done.get<Button>()->onClick = std::move(close);
    p.setActive(false);
    return p;
}

}  // namespace gv::build
