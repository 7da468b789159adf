#pragma once
// A per-object script. The engine calls its hooks in a fixed order (see Engine::runFrame):
//   onCreate   when the object is created or its scene loaded (after every field is set)
//   onEnable   each time it becomes active and enabled
//   onStart    once, before its first onFrame
//   onFixedStep every fixed step (0.02 s of game time)
//   onFrame    every frame;  onLateFrame after every onFrame
//   onDisable  when deactivated, disabled or before destruction
//   onQuit     when the application quits;  onDestroy when the object is destroyed
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/timed_routine.h"

namespace gv {

struct Time;
class Input;
class KeyValueStore;

class SceneScript : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Script;
    SceneScript() : Component(kKind) {}
    // A copy is a new script: it has not started, runs no routines and has no pending calls.
    SceneScript(const SceneScript& other) : Component(other), hooks_(other.hooks_) {}

    // The per-frame hooks a class overrides, so the frame calls only those (most scripts have
    // an onFrame and few have the others). A script class declares its hooks public, as here:
    // this looks at them from outside the class.
    enum Hook : unsigned char { kFixedStepHook = 1, kFrameHook = 2, kLateFrameHook = 4 };
    template <class T>
    static constexpr unsigned char hooksOf() {
        using Base = void (SceneScript::*)();
        unsigned char hooks = 0;
        // A class that does not declare the hook names the base's own member here.
        if (!std::is_same_v<decltype(&T::onFixedStep), Base>) hooks |= kFixedStepHook;
        if (!std::is_same_v<decltype(&T::onFrame), Base>) hooks |= kFrameHook;
        if (!std::is_same_v<decltype(&T::onLateFrame), Base>) hooks |= kLateFrameHook;
        return hooks;
    }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onDisable() {}
    virtual void onQuit() {}
    virtual void onDestroy() {}
    // The application's window gained or lost the player's attention (another window, a call).
    virtual void onApplicationFocus(bool /*focused*/) {}
    // The pointer entered / left this object's screen-space image.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}

    // Public operations by name, for buttons, delayed calls, tween completions and messages.
    // Scripts that have any override this and return true for the names they know.
    virtual bool invokeOperation(std::string_view /*name*/) { return false; }

    // Named fields this script adds to the runner's trace `state` object.
    virtual void writeTrace(nlohmann::json& /*state*/) const {}

    // Starts a routine; it runs at once up to its first wait. A routine started on an inactive
    // object is dropped (it could never end otherwise).
    RoutineId startRoutine(TimedRoutine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls the operation `name` after `delay` seconds of game time.
    void invoke(std::string name, double delay);
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    bool started() const { return started_; }

protected:
    Time& time() const;
    Input& input() const;
    KeyValueStore& store() const;

private:
    friend class Engine;
    friend class Component;
    friend class SceneObject;
    struct PendingCall {
        std::string name;
        std::int64_t dueMicros;
    };
    bool created_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable ran and onDisable has not yet
    unsigned char hooks_ = kFixedStepHook | kFrameHook | kLateFrameHook;
    std::vector<PendingCall> pendingCalls_;
};

// Base for game scripts: `class Plate : public Script<Plate>` gives the copy for templates.
template <class Derived>
using Script = Cloneable<Derived, SceneScript>;

}  // namespace gv
