/*
 * Owns the scene objects through numbered slots and drives their life: creation, copying,
 * activation, destruction and scene changes. Handles carry a slot index and a generation, so a
 * handle to a freed object reads as null even when its slot is used again. Script hooks are held
 * back while a build scope is open, and destruction is queued while a frame, a hook or a build is
 * running, so running code does not lose objects under its feet. Lookups by tag, and the lists for
 * scripts, colliders and drawing, come from a cached scene order that is rebuilt only once it has
 * been marked dirty.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/picture_info.h"
#include "platform/widgets.h"

namespace gv {

void setRefRemap(const std::unordered_map<std::uint64_t, ObjectId>* map);

Engine* Engine::current_ = nullptr;

Engine::Engine(KeyValueStore& store, AudioDevice& audio) : store_(store), audio_(audio) {
    // Handles resolve through one global slot table, so two engines at once would overwrite each
    // other's table; the second stops the program instead.
    if (current_) {
        log::write("fatal: a second engine was created while one is running");
        log::flush();
        std::abort();
    }
    current_ = this;
    publishSlots();
    assetsDir_ = std::filesystem::path(GRILLVANE_SOURCE_DIR) / "assets";
}

Engine::~Engine() {
    // Tear down with hooks, so scripts release what they hold, then drop the rest.
    std::vector<ObjectRef> roots = sceneRoots_;
    // The roots are copied first because destroyNow takes each object out of the list it is in.
    roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
    for (const ObjectRef& r : roots)
        if (SceneObject* o = r.get()) destroyNow(*o);
    for (const ObjectRef& r : templateRoots_)
        if (SceneObject* o = r.get()) releaseSubtree(*o);
    for (Routine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    current_ = nullptr;
    detail::gObjectSlots = nullptr;
    detail::gObjectSlotCount = 0;
    // Whatever is left (nothing, unless a hook kept an object out of its tree) goes unhooked.
    for (detail::ObjectSlot& slot : slots_) {
        delete slot.object;
        slot.object = nullptr;
    }
}

// Must run again whenever slots_ grows: growth can move the array, and the global pointer would be
// left on the old memory.
void Engine::publishSlots() {
    detail::gObjectSlots = slots_.data();
    detail::gObjectSlotCount = static_cast<std::uint32_t>(slots_.size());
}

Engine& Engine::current() {
    if (!current_) {
        log::write("fatal: no engine is running");
        log::flush();
        std::abort();
    }
    return *current_;
}

bool Engine::hasCurrent() {
    return current_ != nullptr;
}

// ---- objects ----

SceneObject& Engine::allocate(std::string name, ObjectRef parent, bool isTemplate) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // The slot's generation was raised when its last object was released, so old handles to
        // that index do not match the new object.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        publishSlots();
    }
    detail::ObjectSlot& slot = slots_[index];
    slot.object = new SceneObject(*this, ObjectId{index, slot.generation}, std::move(name));
    SceneObject& o = *slot.object;
    ++liveObjects_;
    SceneObject* p = parent.get();
    // A child of a template is a template too, whatever the caller asked for; otherwise it would
    // run hooks inside an inert tree.
    o.isTemplate_ = isTemplate || (p && p->isTemplate_);
    if (p) {
        o.parent_ = p->ref();
        p->children_.push_back(o.ref());
        // A child takes its activity and its survival across scenes from the parent it is created
        // under.
        o.activeInHierarchy_ = p->activeInHierarchy_;
        o.survives_ = p->survives_;
    } else if (o.isTemplate_) {
        templateRoots_.push_back(o.ref());
    } else {
        sceneRoots_.push_back(o.ref());
    }
    hierarchyChanged();
    return o;
}

SceneObject& Engine::create(std::string name, ObjectRef parent) {
    return allocate(std::move(name), parent, false);
}

SceneObject& Engine::createTemplate(std::string name, ObjectRef parent) {
    return allocate(std::move(name), parent, true);
}

// Index 0 is the null handle. For example, a handle {5, 3} resolves while slot 5 is at generation
// 3; releasing the object makes that 4, and the handle stays null even after slot 5 holds a new
// object.
SceneObject* Engine::resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const detail::ObjectSlot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

// Decides when a newly added component comes to life. Templates stay inert. During a build,
// scripts and sounds are only noted for the end of the build; otherwise a script on an active
// object runs onCreate and onEnable before this call returns. On an inactive object nothing
// happens until notifyActivation.
void Engine::attached(SceneObject& object, Component& component) {
    auto* script = as<SceneScript>(&component);
    if (object.isTemplate_) return;
    auto* audio = as<AudioSource>(&component);
    if (buildDepth_ > 0) {
        if (script) deferredCreate_.push_back(script);
        // A sound starts when the build ends, by its settings then (a builder sets them after
        // adding the source), whether or not its object has a script.
        if (audio) deferredSounds_.push_back(object.ref());
        return;
    }
    if (script) {
        if (object.activeInHierarchy_) enableScript(*script);
    } else if (audio) {
        if (object.activeInHierarchy_ && audio->playOnEnable) audio->play();
    }
}

// Scopes nest: copying a template inside a scene build raises the depth to 2, and the hooks of the
// copy wait for the outer scope to close.
Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::BuildScope::~BuildScope() {
    if (--engine_.buildDepth_ > 0) return;
    // Objects built together are all in place before the first hook runs.
    std::vector<SceneScript*> scripts;
    // The lists are swapped out before any hook runs, so a build started by a hook collects its
    // own scripts and sounds instead of changing the lists walked here.
    scripts.swap(engine_.deferredCreate_);
    std::vector<ObjectRef> sounds;
    sounds.swap(engine_.deferredSounds_);
    std::vector<ObjectRef> owners;
    // Handles to the owners are taken before the first hook, because a hook may get a later
    // script's object destroyed; after that the raw script pointer must not be touched.
    owners.reserve(scripts.size());
    for (SceneScript* s : scripts)
        owners.push_back(s->objectRef());
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SceneObject* o = owners[i].get();
        if (!o || o->pendingDestroy_) continue;
        // The script may have been removed with its object by an earlier hook; the object
        // still lives here, so the pointer does too.
        if (o->activeInHierarchy_) engine_.enableScript(*scripts[i]);
    }
    // An object with two scripts and a sound is listed three times here; the isPlaying test keeps
    // the later visits from starting a sound that is already playing.
    owners.insert(owners.end(), sounds.begin(), sounds.end());
    for (const ObjectRef& r : owners)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy_ && !o->pendingDestroy_)
            for (auto* a : o->getAll<AudioSource>())
                if (a->playOnEnable && a->enabled() && !a->isPlaying()) a->play();
    // Destroys asked for during the build were only queued. If no script was due, no hook guard
    // has flushed them, so it is done here.
    if (!engine_.inFrame_ && engine_.hookDepth_ == 0) engine_.flushDestroyed();
}

// While the depth is above zero, destroy() only queues live objects, so a hook can destroy its own
// object and still return into valid memory.
Engine::HookGuard::HookGuard(Engine& e) : engine(e) {
    ++engine.hookDepth_;
}

Engine::HookGuard::~HookGuard() {
    // Outside a frame, what the hooks destroyed goes once the outermost hook has returned.
    if (--engine.hookDepth_ == 0 && !engine.inFrame_ && engine.buildDepth_ == 0 &&
        !engine.toDestroy_.empty())
        engine.flushDestroyed();
}

// Brings a script to life: onCreate once, then onEnable if the script is enabled. A disabled
// script on an active object still gets its onCreate.
void Engine::enableScript(SceneScript& s) {
    HookGuard guard(*this);
    if (!s.created_) {
        // Set before the call, so a hook that switches its own object off and on does not run
        // onCreate a second time.
        s.created_ = true;
        ObjectRef self = s.objectRef();
        s.onCreate();
        // onCreate may have switched the object off; onEnable then waits for the next activation.
        if (!self.get() || !s.object().activeInHierarchy_) return;
    }
    if (s.enabled() && !s.enabledNotified_) {
        // This flag pairs the hooks: onDisable runs only after an onEnable, and neither runs twice
        // in a row.
        s.enabledNotified_ = true;
        if (!s.started_) startsPending_ = true;
        s.onEnable();
    }
}

void Engine::disableScript(SceneScript& s) {
    HookGuard guard(*this);
    if (s.enabledNotified_) {
        s.enabledNotified_ = false;
        s.onDisable();
    }
}

// Handles the components of this one object only; its children are not visited here.
void Engine::notifyActivation(SceneObject& object, bool active) {
    if (object.isTemplate_) return;
    // Hooks may add components: walk by index.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (auto* s = as<SceneScript>(c)) {
            // A call asked of it while it was inactive is still due.
            if (active)
                for (const auto& call : s->pendingCalls_)
                    callAsked(call.dueMicros);
            // The hierarchy flag is tested again for each script, because the hook of an earlier
            // script in this walk may have switched the object off.
            if (active) {
                // Inside a build its hooks wait for the build to end, like the rest.
                if (buildDepth_ > 0)
                    deferredCreate_.push_back(s);
                else if (object.activeInHierarchy_)
                    enableScript(*s);
            } else {
                // onDisable runs first, so routines it starts and calls it asks for are removed by
                // the next two steps as well.
                disableScript(*s);
                stopRoutines(*s);
                // Because the list is emptied here, calls found on the next activation were asked
                // for while the object was inactive.
                s->pendingCalls_.clear();
            }
        } else if (auto* a = as<AudioSource>(c)) {
            if (!active)
                a->stop();
            else if (buildDepth_ > 0)
                deferredSounds_.push_back(object.ref());
            else if (a->playOnEnable)
                a->play();
        }
    }
}

void Engine::reparent(SceneObject& object, ObjectRef newParent) {
    // The old list must be looked up before parent_ changes, since siblingsOf finds it through the
    // parent.
    std::vector<ObjectRef>& from = siblingsOf(object);
    from.erase(std::remove(from.begin(), from.end(), object.ref()), from.end());
    SceneObject* np = newParent.get();
    object.parent_ = np ? np->ref() : ObjectRef();
    if (np) {
        // The object becomes the last child of its new parent, which also places it last among its
        // siblings in scene order.
        np->children_.push_back(object.ref());
        object.survives_ = np->survives_;
    } else if (object.isTemplate_) {
        templateRoots_.push_back(object.ref());
    } else if (object.survives_) {
        keptRoots_.push_back(object.ref());
    } else {
        sceneRoots_.push_back(object.ref());
    }
    hierarchyChanged();
}

// Returns the list that holds the object's own handle: its parent's children or one of the three
// root lists. For a root, keptRoots_ is searched itself rather than trusting survives_.
std::vector<ObjectRef>& Engine::siblingsOf(const SceneObject& object) {
    if (SceneObject* p = object.parent_.get()) return p->children_;
    if (object.isTemplate_) return templateRoots_;
    auto& kept = keptRoots_;
    if (std::find(kept.begin(), kept.end(), object.ref()) != kept.end()) return kept;
    return sceneRoots_;
}

void Engine::keepAcrossScenes(SceneObject& object) {
    // Only roots are held in keptRoots_, so a child is detached first. If it already survived
    // through its parent, reparent has put it in keptRoots_ and the next line returns.
    if (object.parent_) object.setParent({});
    if (object.survives_) return;
    sceneRoots_.erase(std::remove(sceneRoots_.begin(), sceneRoots_.end(), object.ref()),
                      sceneRoots_.end());
    keptRoots_.push_back(object.ref());
    // Descendants are marked too, so one that is detached later goes to keptRoots_ instead of
    // being destroyed with the scene.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->survives_ = true;
        for (auto& c : o->children_)
            if (auto* k = c.get()) stack.push_back(k);
    }
    hierarchyChanged();
}

// Copies the tree with its names, tags, activity and transforms, but no components. A parent is
// entered before its children, so the first pair is the root, and each child can read its copied
// parent's final activity. Slots may move as the copy grows, but the objects are allocated one by
// one, so references to them stay valid.
void Engine::copySubtree(const SceneObject& from, ObjectRef parent,
                         std::unordered_map<std::uint64_t, ObjectId>& map,
                         std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
    SceneObject& to = allocate(from.name_, parent, false);
    to.tag_ = from.tag_;
    to.activeSelf_ = from.activeSelf_;
    SceneObject* p = parent.get();
    // Worked out anew for the copy's own parent: an original with activeSelf_ on, copied under an
    // inactive parent, keeps activeSelf_ but is inactive in the hierarchy.
    to.activeInHierarchy_ = from.activeSelf_ && (p ? p->activeInHierarchy_ : true);
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;  // a new object: its world transform is not cached yet
    to.drawLayer_ = from.drawLayer_;
    map[from.id_.packed()] = to.id_;
    pairs.emplace_back(&from, &to);
    ObjectRef toRef = to.ref();
    for (const ObjectRef& c : from.children_)
        if (const SceneObject* child = c.get()) copySubtree(*child, toRef, map, pairs);
}

// Copies a template or a live object under a new parent. Without a position or rotation, the
// original's local values apply under that parent.
SceneObject& Engine::instantiate(const SceneObject& original, ObjectRef parent,
                                 std::optional<Vec3> position, std::optional<Quat> rotation) {
    std::unordered_map<std::uint64_t, ObjectId> map;
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // Closes when this function returns. Unless an outer build is open, onCreate and onEnable of
    // the copy therefore run after it is placed but before the caller can set fields on it.
    BuildScope scope(*this);
    copySubtree(original, parent, map, pairs);
    SceneObject& root = *pairs.front().second;
    // The map is installed only after the whole tree has been copied, so while components are
    // cloned it already pairs each original with its copy, including objects later in the tree.
    setRefRemap(&map);
    for (auto& [from, to] : pairs)
        for (auto& c : from->components_)
            to->attach(c->clone());
    setRefRemap(nullptr);
    if (position) root.setPosition(*position);
    if (rotation) root.setRotation(*rotation);
    return root;
}

void Engine::destroy(ObjectRef object, double delaySeconds) {
    SceneObject* o = object.get();
    if (!o) return;
    // The delay runs in game time, rounded to the microsecond: 0.5 s adds 500000. The object is
    // not marked yet, so it can still be destroyed sooner; the waiting entry then finds a null
    // handle.
    if (delaySeconds > 0) {
        delayedDestroy_.push_back(
            {object, time_.gameMicros + static_cast<std::int64_t>(delaySeconds * 1e6 + 0.5)});
        return;
    }
    // A second request for the same object is ignored, which keeps it from being queued twice.
    if (o->pendingDestroy_) return;
    o->pendingDestroy_ = true;
    // Templates have had no hooks run, so there is nothing to wait for and their memory goes at
    // once.
    if (o->isTemplate_) {
        releaseSubtree(*o);
        return;
    }
    // Immediate destruction needs all three to be idle; otherwise a caller further up may still
    // hold a plain pointer to the object.
    if (!inFrame_ && hookDepth_ == 0 && buildDepth_ == 0)
        destroyNow(*o);
    else
        toDestroy_.push_back(object);
}

void Engine::destroyNow(SceneObject& object) {
    HookGuard guard(*this);
    // Disable the whole subtree first, then destroy it, then free it: hooks of either pass
    // may still look at their neighbours.
    std::vector<ObjectRef> subtree;
    // Children are pushed in reverse, so the list comes out parent first and siblings in order,
    // and both hook passes follow it.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o->ref());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if (auto* k = it->get()) stack.push_back(k);
    }
    for (const ObjectRef& r : subtree)
        if (SceneObject* o = r.get()) {
            // Descendants are marked as well, so a hook that calls destroy() on one of them has no
            // effect.
            o->pendingDestroy_ = true;
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (auto* s = as<SceneScript>(o->components_[i].get())) {
                    disableScript(*s);
                    stopRoutines(*s);
                    s->pendingCalls_.clear();
                } else if (auto* a = as<AudioSource>(o->components_[i].get())) {
                    a->stop();
                }
        }
    for (const ObjectRef& r : subtree)
        if (SceneObject* o = r.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                if (auto* s = as<SceneScript>(o->components_[i].get()); s && s->created_) {
                    // Cleared before the call so that onDestroy cannot run twice. Scripts whose
                    // onCreate never ran get no onDestroy either.
                    s->created_ = false;
                    s->onDestroy();
                    stopRoutines(*s);  // onDestroy may have started one
                }
    if (SceneObject* o = object.ref().get()) releaseSubtree(*o);
}

// Frees an object and its descendants without running script hooks; callers that need the hooks go
// through destroyNow.
void Engine::releaseSubtree(SceneObject& object) {
    std::vector<ObjectRef>& siblings = siblingsOf(object);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object.ref()), siblings.end());
    std::vector<ObjectRef> stack{object.ref()};
    while (!stack.empty()) {
        SceneObject* o = stack.back().get();
        stack.pop_back();
        if (!o) continue;
        // Children are collected before the object is deleted, since the list of them dies with
        // it.
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
        tweens_.stop(o->ref());
        detail::ObjectSlot& slot = slots_[o->id_.index];
        ++slot.generation;  // every handle to it now reads as null
        freeSlots_.push_back(o->id_.index);
        --liveObjects_;
        std::unique_ptr<SceneObject> dead(slot.object);
        // The slot is emptied before the object is deleted at the end of this pass, so a lookup
        // made by a destructor gets null rather than a half-destroyed object.
        slot.object = nullptr;
        for (auto& c : dead->components_)
            if (auto* s = as<SceneScript>(c.get())) stopRoutines(*s);
    }
    hierarchyChanged();
}

void Engine::flushDestroyed() {
    for (std::size_t i = 0; i < delayedDestroy_.size();) {
        if (delayedDestroy_[i].dueMicros <= time_.gameMicros) {
            ObjectRef r = delayedDestroy_[i].object;
            // The index stays put after an erase, because the next entry has moved into this
            // place.
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
            if (SceneObject* o = r.get(); o && !o->pendingDestroy_) {
                o->pendingDestroy_ = true;
                toDestroy_.push_back(r);
            }
        } else {
            ++i;
        }
    }
    // Hooks may destroy more objects: they join this same pass.
    ++hookDepth_;
    // Walked by index because hooks may append and move the array. The raised hook depth makes
    // their destroy() calls queue here and keeps the inner guards from starting a second flush. An
    // object already gone with its parent reads as null.
    for (std::size_t i = 0; i < toDestroy_.size(); ++i)
        if (SceneObject* o = toDestroy_[i].get()) destroyNow(*o);
    toDestroy_.clear();
    --hookDepth_;
}

// ---- finding ----

void Engine::rebuildOrder() const {
    // Flattens the trees depth first, a parent before its children and scene roots before kept
    // ones. On the way down it hands each object whether a canvas is above it and which object
    // sets its draw layer.
    order_.clear();
    auto& stack = orderStack_;  // kept between rebuilds for its room
    stack.clear();
    auto pushRoots = [&](const std::vector<ObjectRef>& roots) {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (const SceneObject* o = it->get()) stack.push_back({o, false, nullptr});
        while (!stack.empty()) {
            auto [o, inCanvas, holder] = stack.back();
            stack.pop_back();
            bool canvas = inCanvas || o->get<Canvas>() != nullptr;
            // The nearest object with a layer of its own wins, counting the object itself, so a
            // child can override its parent's layer.
            if (o->drawLayer_) holder = o;
            auto* mutableObject = const_cast<SceneObject*>(o);
            mutableObject->inCanvas_ = canvas;
            mutableObject->layerHolder_ = holder;
            order_.push_back(o->ref());
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                if (const SceneObject* k = it->get()) stack.push_back({k, canvas, holder});
        }
    };
    pushRoots(sceneRoots_);
    pushRoots(keptRoots_);
    orderDirty_ = false;
}

// Sorts the active objects into per-purpose lists in one walk of order_, so each list keeps scene
// order. Only activity is tested: a disabled script on an active object is still listed.
void Engine::rebuildLists() const {
    activeScripts_.clear();
    fixedStepScripts_.clear();
    frameHookScripts_.clear();
    lateFrameScripts_.clear();
    tickers_.clear();
    screenTargets_.clear();
    colliders_.clear();
    for (auto& [tag, list] : byTag_)
        list.clear();  // keeps the buckets and their room for the next rebuild
    drawables_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const ObjectRef& r = order_[i];
        SceneObject* o = r.get();
        if (!o || !o->activeInHierarchy_) continue;
        if (!o->tagBucket_) {
            // Entries are never erased, so the object can keep its entry until its tag changes.
            auto bucket = byTag_.find(std::string_view(o->tag_));
            if (bucket == byTag_.end())
                bucket = byTag_.emplace(o->tag_, std::vector<ObjectRef>{}).first;
            o->tagBucket_ = &bucket->second;
        }
        o->tagBucket_->push_back(r);
        ScreenTarget target{o, nullptr, nullptr};
        bool drawn = false;
        if (o->get<BoxCollider>()) colliders_.push_back(o);
        for (auto& c : o->components_) {
            Component* comp = c.get();
            if (auto* s = as<SceneScript>(comp)) {
                activeScripts_.push_back(s);
                if (s->hooks_ & SceneScript::kFixedStepHook) fixedStepScripts_.push_back(s);
                if (s->hooks_ & SceneScript::kFrameHook) frameHookScripts_.push_back(s);
                if (s->hooks_ & SceneScript::kLateFrameHook) lateFrameScripts_.push_back(s);
            } else if (comp->kind() == ComponentKind::Animator ||
                       comp->kind() == ComponentKind::Audio)
                tickers_.push_back(comp);
            if (comp->kind() == ComponentKind::Image || comp->kind() == ComponentKind::Text)
                drawn = true;
            // Only objects in a canvas can become screen targets, each with its first image and
            // first button.
            if (!o->inCanvas_) continue;
            if (auto* img = as<Image>(comp); img && !target.image) target.image = img;
            if (auto* b = as<Button>(comp); b && !target.button) target.button = b;
        }
        if (target.button || target.image) screenTargets_.push_back(target);
        // The position in order_ is stored along with the object, so its place in the scene order
        // is known without a search.
        if (drawn) drawables_.push_back({o, i});
    }
    listsDirty_ = false;
    ++listsVersion_;
}

const std::vector<ObjectRef>& Engine::sceneOrder() const {
    if (orderDirty_) rebuildOrder();
    return order_;
}

// Compares names along the whole scene order, so the first match wins, inactive objects are not
// found, and the cost grows with the scene; a tag lookup reads only its own bucket.
ObjectRef Engine::find(std::string_view name) const {
    for (const ObjectRef& r : sceneOrder())
        if (SceneObject* o = r.get(); o && o->activeInHierarchy_ && o->name_ == name) return r;
    return {};
}

ObjectRef Engine::findWithTag(std::string_view tag) const {
    ensureLists();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return {};
    for (const ObjectRef& r : it->second)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy_ && o->tag_ == tag) return r;
    return {};
}

void Engine::findAllWithTag(std::string_view tag, std::vector<ObjectRef>& out) const {
    // Emptied before the lookup, so an unknown tag gives an empty result rather than what the
    // caller's vector held before.
    out.clear();
    ensureLists();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (const ObjectRef& r : it->second)
        if (SceneObject* o = r.get(); o && o->activeInHierarchy_ && o->tag_ == tag)
            out.push_back(r);
}

std::vector<ObjectRef> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    findAllWithTag(tag, out);
    return out;
}

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder build) {
    // Both lists grow together: a scene's position in one is its position in the other and the
    // index loadScene takes. Of two equal names, the first registered is found.
    sceneNames_.push_back(std::move(name));
    sceneBuilders_.push_back(std::move(build));
}

bool Engine::hasScene(std::string_view name) const {
    return std::find(sceneNames_.begin(), sceneNames_.end(), name) != sceneNames_.end();
}

void Engine::loadScene(std::string_view name) {
    auto it = std::find(sceneNames_.begin(), sceneNames_.end(), name);
    if (it == sceneNames_.end()) {
        log::write("loadScene: no scene named '" + std::string(name) + "'");
        return;
    }
    loadScene(static_cast<int>(it - sceneNames_.begin()));
}

void Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneNames_.size())) {
        log::write("loadScene: no scene at position " + std::to_string(index));
        return;
    }
    // During a frame the request is only recorded, and a later one in the same frame replaces it;
    // outside a frame the scene changes before this call returns.
    pendingScene_ = static_cast<std::size_t>(index);
    if (!inFrame_) {
        pendingScene_.reset();
        doLoadScene(static_cast<std::size_t>(index));
    }
}

void Engine::reloadScene() {
    if (!sceneName_.empty()) loadScene(sceneName_);
}

// Replaces the current scene: its objects go first, with their hooks, then the templates, then the
// state tied to them. Kept roots are not touched.
void Engine::doLoadScene(std::size_t index) {
    std::vector<ObjectRef> roots = sceneRoots_;
    for (const ObjectRef& r : roots)
        if (SceneObject* o = r.get()) destroyNow(*o);
    std::vector<ObjectRef> templates = templateRoots_;
    for (const ObjectRef& r : templates)
        if (SceneObject* o = r.get()) releaseSubtree(*o);
    toDestroy_.clear();
    // Timed destroys of objects that survived the change stay due; only entries whose object is
    // gone are dropped.
    delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                         [](const DelayedDestroy& d) { return !d.object.get(); }),
                          delayedDestroy_.end());
    pressedButton_ = {};
    hovered_.clear();
    // Cleared only after the old objects are destroyed, so their onDisable and onDestroy hooks run
    // with the scene's state still there.
    sceneStates_.clear();
    sceneName_ = sceneNames_[index];
    time_.sceneStartGameMicros = time_.gameMicros;
    // A scene left while its game was stopped (a finished level, a pause) must not hand the
    // stop on: every wait of the next scene in game time would hang.
    time_.timeScale = 1;
    // The builder fills the whole scene before any onCreate runs, so hooks can find objects that
    // were built after their own.
    BuildScope scope(*this);
    sceneBuilders_[index](*this);
}

// ---- pictures ----

Vec2 Engine::pictureSize(const std::string& picture) {
    // Sizes are in world units and read from the file once. A picture that cannot be read is
    // remembered as 1 by 1 and not tried again.
    auto it = pictureSizes_.find(picture);
    if (it != pictureSizes_.end()) return it->second;
    Vec2 size{1, 1};
    if (auto px = readPictureSize(assetsDir_ / picture))
        size = {px->x / kPixelsPerUnit, px->y / kPixelsPerUnit};
    pictureSizes_.emplace(picture, size);
    return size;
}

bool Engine::firstStartThisFrame(std::string_view clip) {
    // The table is reset by the first start of a new frame. For example, a clip asked for three
    // times in one frame gets true once, then false twice.
    if (startsFrame_ != time_.frameCount) {
        startsFrame_ = time_.frameCount;
        startedCount_ = 0;
    }
    const std::size_t key = std::hash<std::string_view>{}(clip);
    const auto end = startedClips_.begin() + static_cast<std::ptrdiff_t>(startedCount_);
    if (std::find(startedClips_.begin(), end, key) != end) return false;
    // A frame that starts more clips than the table holds lets the rest start aloud.
    if (startedCount_ < startedClips_.size()) startedClips_[startedCount_++] = key;
    return true;
}

void Engine::showNotice(std::string text, double seconds) {
    log::write("notice: " + text);
    notice_ = std::move(text);
    // Timed by the real clock, so a notice also ends while game time is stopped. Shown for 3
    // seconds at real second 10, it lasts until second 13 unless a newer notice replaces it.
    noticeUntilMicros_ = time_.realMicros + static_cast<std::int64_t>(seconds * 1e6);
}

}  // namespace gv
