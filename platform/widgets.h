#pragma once
// The widgets a scene object can carry: text, image, button, box collider, animator, audio
// source, and the canvas that puts a subtree in screen space.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/draw_list.h"
#include "platform/math.h"

namespace gv {

// Marks the root of a screen-space subtree: its positions are in the fixed screen camera's units
// (the main camera's size, centred at the origin), drawn after the world and pressed first.
class Canvas final : public Cloneable<Canvas> {};

class Text final : public Cloneable<Text> {
public:
    static constexpr ComponentKind kKind = ComponentKind::Text;
    Text() : Cloneable<Text>(kKind) {}
    std::string text;
    Color color = Color::white();
    float fontSize = 0.4f;  // world units of one line's height, before scale
    Vec2 size{4, 1};        // the box the text is placed in
    TextAlign align = TextAlign::Center;
};

class Image final : public Cloneable<Image> {
public:
    static constexpr ComponentKind kKind = ComponentKind::Image;
    Image() : Cloneable<Image>(kKind) {}
    std::string picture;  // SVG file under assets/; empty draws a plain shape of `color`
    Color color = Color::white();
    Vec2 size{1, 1};  // world units before scale
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool ellipse = false;       // plain shape drawn round
    bool raycastTarget = true;  // screen-space images take presses and pointer hover
    // Size from the picture's own size (its SVG size at the engine's pixels per unit).
    void setNativeSize();
};

// A button: pressing and releasing over it calls the bound operation. In screen space its area
// is its size or its image; in the world it is pressed through its object's box collider.
class Button final : public Cloneable<Button> {
public:
    static constexpr ComponentKind kKind = ComponentKind::Button;
    Button() : Cloneable<Button>(kKind) {}
    bool interactable = true;
    Vec2 size{0, 0};  // pressable area; 0 uses the object's image size
    // The public operation `operation` of the scripts on `target` (the button's own object when
    // empty). Copies keep the binding, redirected into the copy when the target is inside it.
    ObjectRef target;
    std::string operation;
    // Extra callback for code-built scenes; it is not carried into copies.
    std::function<void()> onClick;
    // What a click does while the button is not interactable, so that a press on something that
    // cannot be had still answers (a locked item says when it opens); not carried into copies.
    std::function<void()> onRefused;
    void click();

    std::unique_ptr<Component> clone() const override;
};

class BoxCollider final : public Cloneable<BoxCollider> {
public:
    Vec3 center;
    Vec3 size{1, 1, 1};
    // Takes presses exactly where its object is drawn rather than in the box: on the object's
    // image and on the images of its children (a child with a collider of its own takes its own
    // presses), at the size each is drawn now, so a picture that changes or grows keeps its press
    // area with it. `center.z` and `size.z` still give the depth.
    bool fitsPicture = false;
};

// Plays named states; the state machines themselves belong to the rigs that use them.
class Animator final : public Cloneable<Animator> {
public:
    static constexpr ComponentKind kKind = ComponentKind::Animator;
    Animator() : Cloneable<Animator>(kKind) {}
    void play(std::string state);  // from its start
    const std::string& state() const { return state_; }
    double stateTime() const { return stateTime_; }
    void advance(double seconds) { stateTime_ += seconds; }

private:
    std::string state_;
    double stateTime_ = 0;
};

class AudioSource final : public Cloneable<AudioSource> {
public:
    static constexpr ComponentKind kKind = ComponentKind::Audio;
    AudioSource() : Cloneable<AudioSource>(kKind) {}
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::string clip;  // sound file under assets/
    bool loop = false;
    bool playOnEnable = false;
    float volume = 1;
    // Replaces whatever this source was playing; a disabled source plays nothing.
    void play();
    void stop();
    // False while the source is disabled: its sound is paused then, and goes on where it was
    // when the source is enabled again.
    bool isPlaying() const;
    bool mute() const { return mute_; }
    void setMute(bool mute);
    void setLoop(bool loop);
    // Advances playback by real time; called by the engine once per frame.
    void advance(double seconds);

protected:
    void onEnabledChanged(bool enabled) override;

private:
    friend class Engine;
    int voice_ = -1;
    double played_ = 0, length_ = 0;
    bool playing_ = false, paused_ = false, mute_ = false;
    bool echo_ = false;  // started in the same frame as the same clip elsewhere: silent
};

// For references a scene may leave unset: each does nothing when the object (or its text) is
// missing.
void setActive(ObjectRef object, bool active);
void setActive(SceneObject* object, bool active);
void setText(const ComponentRef<Text>& text, std::string_view content);
void setText(SceneObject* object, std::string_view content);

}  // namespace gv
