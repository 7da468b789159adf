// The frame loop, and the routines and delayed calls it resumes.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace gv {

template <class Fn>
void Engine::forEachActiveScript(const std::vector<SceneScript*>& list, Fn&& fn) {
    // A snapshot: scripts created during this step wait for the next frame, and a script whose
    // object went away meanwhile is skipped. Hooks that destroy objects outside a frame wait
    // until the walk is over, so no pointer in the snapshot is freed under it.
    HookGuard guard(*this);
    ensureLists();
    std::vector<SceneScript*>& snapshot = takeSnapshot();
    snapshot.assign(list.begin(), list.end());
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        SceneScript* s = snapshot[i];
        // The object may have been destroyed by an earlier script; its memory lives until the
        // end of the frame, so these flags can still be read.
        if (!s->enabledNotified_ || !s->object().activeInHierarchy_) continue;
        fn(*s);
    }
    releaseSnapshot();
}

std::vector<SceneScript*>& Engine::takeSnapshot() {
    // A hook may start another walk (a delayed call that quits, say): each depth has its own.
    if (snapshotDepth_ == snapshots_.size()) snapshots_.emplace_back();
    return snapshots_[snapshotDepth_++];
}

// One frame, in this order (the whole game relies on it):
//   1. this frame's input snapshot; screen-space buttons and pointer hover;
//   2. the main-thread queue is drained;
//   3. onStart for scripts that have not started;
//   4. onFixedStep, as many times as the scaled time accumulated allows;
//   5. onFrame for every active, enabled script, in scene order;
//   6. delayed calls and routines whose wait ended; then tweens and animators advance;
//   7. onLateFrame;
//   8. objects marked for destruction are disabled and destroyed; a requested scene loads.
// Drawing and waiting for the next frame (step 9) belong to the runner.
void Engine::runFrame(std::vector<InputEvent>& events, std::int64_t realDeltaMicros) {
    inFrame_ = true;
    // Time first, so every hook of this frame sees the same clock.
    // Behind a full-screen advertisement the game stands still, as a phone pauses it while the
    // ad's own screen is in front; real time goes on.
    const bool modal = modal_.get() && modal_->activeInHierarchy_;
    const double scale = modal ? 0.0 : time_.timeScale;
    const std::int64_t scaled =
        static_cast<std::int64_t>(static_cast<double>(realDeltaMicros) * scale + 0.5);
    time_.unscaledDeltaTime = static_cast<float>(realDeltaMicros * 1e-6);
    time_.deltaTime = static_cast<float>(scaled * 1e-6);
    time_.realMicros += realDeltaMicros;
    time_.gameMicros += scaled;
    ++time_.frameCount;

    for (std::size_t i = 0; i < frameBeginHooks_.size(); ++i)
        frameBeginHooks_[i].second();
    // 1.
    input_.beginFrame(events);
    dispatchScreenPresses();
    if (modal) input_.withhold();
    // 2.
    mainThread_.drain();
    // 3. Scripts started here may create more scripts; those start in this same step.
    // Most frames have nothing to start: enabling a script that never started raises the flag.
    for (int pass = 0; startsPending_ && pass < 8; ++pass) {
        bool any = false;
        forEachActiveScript(activeScripts_, [&](SceneScript& s) {
            if (!s.started_) {
                s.started_ = true;
                any = true;
                s.onStart();
            }
        });
        if (!any) startsPending_ = false;
    }
    // 4.
    fixedAccumulator_ += scaled;
    const std::int64_t step = static_cast<std::int64_t>(time_.fixedDeltaTime * 1e6 + 0.5);
    for (int n = 0; step > 0 && fixedAccumulator_ >= step && n < kMaxFixedSteps; ++n) {
        fixedAccumulator_ -= step;
        forEachActiveScript(fixedStepScripts_, [](SceneScript& s) {
            if (s.started_) s.onFixedStep();
        });
    }
    if (fixedAccumulator_ >= step * kMaxFixedSteps) fixedAccumulator_ = 0;  // we fell behind
    // 5.
    forEachActiveScript(frameHookScripts_, [](SceneScript& s) {
        if (s.started_) s.onFrame();
    });
    // 6.
    runPendingCalls();
    resumeRoutines();
    tweens_.advance(time_.deltaTime, time_.unscaledDeltaTime);
    ensureLists();
    for (Component* c : tickers_) {
        if (auto* a = as<Animator>(c); a && a->enabled())
            a->advance(time_.deltaTime);
        else if (auto* src = as<AudioSource>(c))
            src->advance(time_.unscaledDeltaTime);
    }
    // 7.
    forEachActiveScript(lateFrameScripts_, [](SceneScript& s) {
        if (s.started_) s.onLateFrame();
    });
    // 8.
    flushDestroyed();
    inFrame_ = false;
    if (pendingScene_) {
        std::size_t index = *pendingScene_;
        pendingScene_.reset();
        doLoadScene(index);
    }
    if (!notice_.empty() && time_.realMicros >= noticeUntilMicros_) notice_.clear();
    // A save that did not reach the disk is told once; the game goes on from memory.
    if (!saveFailureTold_) {
        if (std::string failure = store_.saveFailure(); !failure.empty()) {
            saveFailureTold_ = true;
            showNotice("Your progress could not be saved (" + failure + ").");
        }
    }
}

void Engine::runQuitHooks() {
    if (quitHooksRan_) return;
    quitHooksRan_ = true;
    forEachActiveScript(activeScripts_, [](SceneScript& s) { s.onQuit(); });
}

void Engine::applicationFocus(bool focused) {
    forEachActiveScript(activeScripts_,
                        [focused](SceneScript& s) { s.onApplicationFocus(focused); });
}

void Engine::collectTrace(nlohmann::json& state) const {
    ensureLists();
    for (const SceneScript* s : activeScripts_)
        if (s->enabledNotified_) s->writeTrace(state);
}

// ---- screen-space presses ----

int Engine::addFrameBeginHook(std::function<void()> hook) {
    frameBeginHooks_.emplace_back(nextFrameBeginHook_, std::move(hook));
    return nextFrameBeginHook_++;
}

void Engine::removeFrameBeginHook(int id) {
    std::erase_if(frameBeginHooks_, [id](const auto& h) { return h.first == id; });
}

bool Engine::underModal(const SceneObject& o) const {
    const SceneObject* root = modal_.get();
    for (const SceneObject* p = &o; p; p = p->parent_.get())
        if (p == root) return true;
    return false;
}

ObjectRef Engine::screenHit(Vec2 screen, bool buttonsOnly) const {
    // Later in scene order draws on top, so the last hit wins. A button drawn smaller than a
    // fingertip also takes the presses around it up to a fingertip's size, as long as they fall
    // on no other button's own picture and on nothing drawn over it: of such buttons the one
    // whose centre is nearest.
    const Camera ui = camera_.screenSpace();
    ensureLists();
    const float halfFingertip = kFingertipUnits * ui.pixelsPerUnit() / 2;
    ObjectRef best, nearest;
    bool bestPressable = false;
    float nearestDistance = 0;
    const bool modal = modal_.get() && modal_->activeInHierarchy_;
    for (const ScreenTarget& t : screenTargets_) {
        SceneObject* o = t.object;
        if (!o->activeInHierarchy_) continue;
        if (modal && !underModal(*o)) continue;
        Vec2 size{0, 0};
        const Button* button = t.button;
        const bool pressable = button && button->enabled() && button->interactable;
        if (pressable) size = button->size;
        const Image* image = t.image;
        if ((size.x == 0 || size.y == 0) && image && image->enabled()) {
            if (!image->raycastTarget) continue;
            size = image->size;
        }
        // A plain image still blocks the buttons drawn under it.
        if (buttonsOnly && !pressable && !(image && image->enabled() && image->raycastTarget))
            continue;
        if (size.x == 0 || size.y == 0) continue;
        Vec3 s = o->lossyScale();
        Vec2 c = ui.worldToScreen(o->position());
        float ppu = ui.pixelsPerUnit();
        float hw = std::fabs(size.x * s.x) * ppu / 2, hh = std::fabs(size.y * s.y) * ppu / 2;
        const float dx = std::fabs(screen.x - c.x), dy = std::fabs(screen.y - c.y);
        if (dx <= hw && dy <= hh) {
            best = o->ref();
            bestPressable = pressable;
            nearest = {};  // what lay around the point is under this
        } else if (pressable && dx <= std::max(hw, halfFingertip) &&
                   dy <= std::max(hh, halfFingertip)) {
            const float distance = dx * dx + dy * dy;
            if (!nearest || distance < nearestDistance) {
                nearest = o->ref();
                nearestDistance = distance;
            }
        }
    }
    return nearest && !bestPressable ? nearest : best;
}

void Engine::dispatchScreenPresses() {
    const Vec2 p = input_.pointerPosition();
    // Hover: the top-most screen-space image and its ancestors.
    hoverScratch_.clear();
    if (ObjectRef top = screenHit(p, false); top)
        for (SceneObject* o = top.get(); o; o = o->parent_.get())
            hoverScratch_.push_back(o->ref());
    auto contains = [](const std::vector<ObjectRef>& v, const ObjectRef& r) {
        return std::find(v.begin(), v.end(), r) != v.end();
    };
    auto send = [](SceneObject* o, bool enter) {
        for (std::size_t i = 0; o && i < o->components_.size(); ++i)
            if (auto* s = as<SceneScript>(o->components_[i].get()); s && s->enabledNotified_)
                enter ? s->onPointerEnter() : s->onPointerExit();
    };
    for (const ObjectRef& r : hovered_)
        if (!contains(hoverScratch_, r)) send(r.get(), false);
    for (const ObjectRef& r : hoverScratch_)
        if (!contains(hovered_, r)) send(r.get(), true);
    hovered_.swap(hoverScratch_);

    // A click is a press and a release over the same button.
    if (input_.buttonDown()) pressedButton_ = buttonAt(p);
    if (input_.buttonUp()) {
        ObjectRef pressed = pressedButton_;
        pressedButton_ = {};
        if (SceneObject* o = pressed.get(); o && o->activeInHierarchy_ && buttonAt(p) == pressed)
            if (Button* b = o->get<Button>(); b && b->enabled()) {
                if (b->interactable)
                    b->click();
                else if (b->onRefused)
                    b->onRefused();
            }
    }
}

ObjectRef Engine::screenButtonAt(Vec2 screen) const {
    ObjectRef hit = screenHit(screen, true);
    SceneObject* o = hit.get();
    return o && o->get<Button>() ? hit : ObjectRef();
}

ObjectRef Engine::buttonAt(Vec2 p) const {
    // Screen-space panels take presses first; an image there blocks the world behind it.
    if (ObjectRef hit = screenHit(p, true); hit) {
        SceneObject* o = hit.get();
        return o->get<Button>() ? hit : ObjectRef();
    }
    if (modal_.get() && modal_->activeInHierarchy_) return {};
    // In the world, a button is pressed through its object's box collider.
    if (auto hit = picker_.pickFirst(p)) {
        SceneObject* o = hit->object.get();
        if (Button* b = o ? o->get<Button>() : nullptr;
            b && b->enabled() && (b->interactable || b->onRefused))
            return hit->object;
    }
    return {};
}

// ---- routines and delayed calls ----

void RoutineAwaiter::await_suspend(TimedRoutine::Handle h) const {
    Engine& e = Engine::current();
    RoutineWait& w = h.promise().wait;
    w.kind = kind;
    w.suspendedFrame = e.time().frameCount;
    // A wait is at least nothing and at most what the clock can count: a wait of 1e30 s (a
    // remote value, a broken table) waits for ever instead of wrapping round into the past.
    constexpr double kMostMicros = 9.0e18;
    const double wanted = seconds * 1e6 + 0.5;
    const auto micros = static_cast<std::int64_t>(wanted >= 1 ? std::min(wanted, kMostMicros) : 0);
    if (kind == RoutineWait::Kind::GameTime) w.untilMicros = e.time().gameMicros + micros;
    if (kind == RoutineWait::Kind::RealTime) w.untilMicros = e.time().realMicros + micros;
}

RoutineId Engine::startRoutine(SceneScript& owner, TimedRoutine routine) {
    TimedRoutine::Handle h = routine.release();
    if (!h) return {};
    if (!owner.object().activeInHierarchy_ || owner.object().pendingDestroy_) {
        h.destroy();
        return {};
    }
    const std::uint64_t id = nextRoutineId_++;
    routines_.push_back({id, &owner, h});
    // Run up to the first wait, now.
    std::size_t index = routines_.size() - 1;
    routines_[index].running = true;
    h.resume();
    // The table may have grown meanwhile: find it again.
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const Routine& r) { return r.id == id; });
    it->running = false;
    if (it->dead || h.done()) {
        h.destroy();
        it->handle = {};
        it->dead = true;
        return {};
    }
    return RoutineId{id};
}

void Engine::stopRoutine(SceneScript& owner, RoutineId id) {
    for (Routine& r : routines_)
        if (r.id == id.value && r.owner == &owner && !r.dead) {
            r.dead = true;
            if (!r.running && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

void Engine::stopRoutines(const SceneScript& owner) {
    for (Routine& r : routines_)
        if (r.owner == &owner && !r.dead) {
            r.dead = true;
            // A routine that ends its own object is destroyed once it suspends.
            if (!r.running && r.handle) {
                r.handle.destroy();
                r.handle = {};
            }
        }
}

int Engine::routineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const Routine& r) { return !r.dead; }));
}

void Engine::resumeRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        TimedRoutine::Handle h = routines_[i].handle;
        const RoutineWait& w = h.promise().wait;
        if (w.suspendedFrame >= time_.frameCount) continue;
        bool due = w.kind == RoutineWait::Kind::Frame ||
                   (w.kind == RoutineWait::Kind::GameTime && time_.gameMicros >= w.untilMicros) ||
                   (w.kind == RoutineWait::Kind::RealTime && time_.realMicros >= w.untilMicros);
        if (!due) continue;
        routines_[i].running = true;
        h.resume();
        Routine& r = routines_[i];  // re-read: the table may have grown
        r.running = false;
        if (r.dead || h.done()) {
            h.destroy();
            r.handle = {};
            r.dead = true;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Routine& r) { return r.dead && !r.running; }),
                    routines_.end());
}

void Engine::runPendingCalls() {
    // Delayed calls are rare, and most frames come before the next one is due.
    if (time_.gameMicros < nextCallDue_) return;
    ensureLists();
    std::vector<SceneScript*>& snapshot = takeSnapshot();
    snapshot.assign(activeScripts_.begin(), activeScripts_.end());
    for (std::size_t k = 0; k < snapshot.size(); ++k) {
        SceneScript* s = snapshot[k];
        SceneObject* o = &s->object();
        ObjectRef self = o->ref();
        if (!self.get() || !o->activeInHierarchy_ || s->pendingCalls_.empty()) continue;
        for (std::size_t i = 0; i < s->pendingCalls_.size();) {
            if (s->pendingCalls_[i].dueMicros > time_.gameMicros) {
                ++i;
                continue;
            }
            std::string name = std::move(s->pendingCalls_[i].name);
            s->pendingCalls_.erase(s->pendingCalls_.begin() + static_cast<long>(i));
            if (!s->invokeOperation(name))
                log::write("invoke: '" + o->name() + "' has no operation '" + name + "'");
            if (!self.get() || !o->activeInHierarchy_) break;
        }
    }
    releaseSnapshot();
    // What is left waits for its time. Scripts on inactive objects report theirs again when
    // they are activated.
    nextCallDue_ = INT64_MAX;
    ensureLists();
    for (const SceneScript* s : activeScripts_)
        for (const auto& call : s->pendingCalls_)
            nextCallDue_ = std::min(nextCallDue_, call.dueMicros);
}

}  // namespace gv
