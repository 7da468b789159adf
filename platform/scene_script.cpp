/*
 * Links components and scripts to the engine through their owning object. Services and routines
 * are forwarded to the engine, while delayed calls are queued in the script itself and the engine
 * is told only when one falls due. Switching a component on or off runs its hooks at once if its
 * object is live.
 */
#include "platform/scene_script.h"

#include <algorithm>

#include "platform/engine.h"

namespace gv {

ObjectRef Component::objectRef() const {
    return owner_ ? owner_->ref() : ObjectRef();
}
Engine& Component::engine() const {
    // Needs an owner, so a component cannot use the engine, or anything reached through it, before
    // it is attached.
    return owner_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is already stored, so on an inactive object or template only the hooks are left
    // out.
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    if (auto* s = dynamic_cast<SceneScript*>(this)) {
        // Disabling a script stops its hooks but not its routines.
        if (s->created_) {
            if (enabled && !s->enabledNotified_) {
                // Set before the hook runs, so a nested setEnabled sees the current state and
                // onEnable and onDisable keep alternating.
                s->enabledNotified_ = true;
                if (!s->started_) engine().startsPending_ = true;
                s->onEnable();
            } else if (!enabled && s->enabledNotified_) {
                s->enabledNotified_ = false;
                s->onDisable();
            }
        }
    }
    onEnabledChanged(enabled);
}

Time& SceneScript::time() const {
    return engine().time();
}
Input& SceneScript::input() const {
    return engine().input();
}
KeyValueStore& SceneScript::store() const {
    return engine().store();
}

RoutineId SceneScript::startRoutine(TimedRoutine routine) {
    return engine().startRoutine(*this, std::move(routine));
}

void SceneScript::stopRoutine(RoutineId id) {
    engine().stopRoutine(*this, id);
}
void SceneScript::stopAllRoutines() {
    engine().stopRoutines(*this);
}

void SceneScript::invoke(std::string name, double delay) {
    // Rounds to the nearest microsecond: 0.25 becomes 250000. A negative delay counts as zero.
    const auto micros = static_cast<std::int64_t>(std::max(0.0, delay) * 1e6 + 0.5);
    const std::int64_t due = engine().time().gameMicros + micros;
    // Asking twice for the same name queues two calls; cancelling by name removes both.
    pendingCalls_.push_back({std::move(name), due});
    engine().callAsked(due);
}

void SceneScript::cancelInvoke() {
    pendingCalls_.clear();
}

void SceneScript::cancelInvoke(std::string_view name) {
    std::erase_if(pendingCalls_, [&](const PendingCall& c) { return c.name == name; });
}

bool SceneScript::isInvoking(std::string_view name) const {
    return std::any_of(pendingCalls_.begin(), pendingCalls_.end(),
                       [&](const PendingCall& c) { return c.name == name; });
}

}  // namespace gv
