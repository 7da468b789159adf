/*
 * Implements scene nodes and the handles that link them. Nodes refer to each other by id, so a
 * link is resolved at each use and may turn out empty. Local transforms and own active flags are
 * the source; world transforms are recomputed through the parents when the epoch has moved, and
 * the inherited active state is pushed down the children. Changes that affect the engine's lists
 * or order are reported to it, and hooks run from here may alter the tree, which is why walks
 * re-check what they hold.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <deque>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/widgets.h"

namespace gv {

namespace {
// Set while a template is copied: handles copied meanwhile are redirected into the copy.
thread_local const std::unordered_map<std::uint64_t, ObjectId>* tRemap = nullptr;
}  // namespace

// Used by Engine::instantiate.
void setRefRemap(const std::unordered_map<std::uint64_t, ObjectId>* map) {
    // The map is borrowed, not copied: it must stay alive until this is called again with null,
    // which ends the redirection on this thread.
    tRemap = map;
}

ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

// Only ids found in the map change, so a handle to something outside the copied template still
// names the same object.
ObjectRef::ObjectRef(const ObjectRef& other) : id_(other.id_) {
    if (tRemap) {
        auto it = tRemap->find(id_.packed());
        if (it != tRemap->end()) id_ = it->second;
    }
}

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
    // Goes through the copy constructor so that assigned handles are redirected just like
    // constructed ones.
    id_ = ObjectRef(other).id_;
    return *this;
}

SceneObject* ObjectRef::operator->() const {
    SceneObject* o = get();
    if (!o) {
        log::write("fatal: use of a destroyed or empty object handle");
        // abort() does not unwind or run destructors, so the message is flushed first.
        log::flush();
        std::abort();
    }
    return o;
}

SceneObject::SceneObject(Engine& engine, ObjectId id, std::string name)
    : engine_(&engine), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string_view tag) {
    if (tag == tag_) return;
    tag_.assign(tag);
    // The cached index entry belonged to the old tag.
    tagBucket_ = nullptr;
    engine_->listsChanged();  // the finds by tag keep an index
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // The reference outlives the move below, because only the owning pointer changes hands and the
    // component stays where it is.
    Component& c = *component;
    components_.push_back(std::move(component));
    // A canvas changes which objects are in screen space, the rest only the frame's lists.
    if (dynamic_cast<const Canvas*>(&c))
        engine_->hierarchyChanged();
    else
        engine_->listsChanged();
    engine_->attached(*this, c);
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    SceneObject* p = parent_.get();
    refreshActive(p ? p->activeInHierarchy_ : true, true);
}

// With notify set, the walk stops where the state did not change, as nothing below can differ
// either. Without it the whole subtree is recomputed and no hook is called.
void SceneObject::refreshActive(bool parentActive, bool notify) {
    bool now = parentActive && activeSelf_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed) {
        engine_->listsChanged();
        if (notify) engine_->notifyActivation(*this, now);
    }
    // Hooks above may have changed the hierarchy: walk a copy, re-reading the live state.
    if (changed || !notify) {
        std::vector<ObjectRef> kids = children_;
        for (const ObjectRef& k : kids)
            if (SceneObject* c = k.get(); c && c->parent_ == ref())
                c->refreshActive(activeInHierarchy_, notify);
    }
}

// Asking the parent for its world transform refreshes stale ancestors first, up to the root. With
// an unrotated parent at x 10 and scale 2, a local x of 3 becomes 10 + 2 * 3 = 16.
void SceneObject::refreshWorld() const {
    if (const SceneObject* p = parent_.get()) {
        const WorldTransform& pw = p->world();
        world_.position = pw.position + pw.rotation * scaled(pw.scale, localPosition_);
        world_.rotation = pw.rotation * localRotation_;
        world_.scale = scaled(pw.scale, localScale_);
    } else {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.epoch = detail::gTransformEpoch;
}

void SceneObject::setPosition(Vec3 world) {
    SceneObject* p = parent_.get();
    if (!p) {
        setLocalPosition(world);
        return;
    }
    // Undoes refreshWorld in reverse order: offset, rotation, then scale. World x 16 under a
    // parent at 10 with scale 2 gives (16 - 10) / 2 = 3. An axis the parent scales to zero gets 0
    // instead of a division by zero.
    Vec3 rel = p->rotation().inverse() * (world - p->position());
    Vec3 s = p->lossyScale();
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    setLocalPosition({div(rel.x, s.x), div(rel.y, s.y), div(rel.z, s.z)});
}

void SceneObject::setRotation(Quat world) {
    SceneObject* p = parent_.get();
    setLocalRotation(p ? p->rotation().inverse() * world : world);
}

void SceneObject::setParent(ObjectRef newParent, bool worldPositionStays) {
    SceneObject* np = newParent.get();
    // A cycle would make the walks up the parents endless. The object itself is tested separately
    // because isAncestorOf starts at the other's parent.
    if (np == this || (np && isAncestorOf(*np))) {
        log::write("setParent refused: '" + name_ + "' cannot become its own descendant");
        return;
    }
    // World values must be read before the parent changes, since afterwards they would be derived
    // from the new one.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    engine_->reparent(*this, newParent);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = np ? np->lossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
        // A world scale of 2 under a parent of scale 4 becomes a local 0.5.
        setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // The new parent may be inactive. Inside a template the state is updated without running
    // hooks.
    refreshActive(np ? np->activeInHierarchy_ : true, !isTemplate_);
}

ObjectRef SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return {};
    return children_[index];
}

int SceneObject::siblingIndex() const {
    const std::vector<ObjectRef>& list = engine_->siblingsOf(*this);
    auto it = std::find(list.begin(), list.end(), ref());
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::setSiblingIndex(int index) {
    std::vector<ObjectRef>& list = engine_->siblingsOf(*this);
    auto it = std::find(list.begin(), list.end(), ref());
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places after the removal: in A B C, moving A to 1 gives B A C. Out-of-range
    // values go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, ref());
    engine_->hierarchyChanged();
}

ObjectRef SceneObject::findChild(std::string_view name) const {
    std::deque<ObjectRef> queue(children_.begin(), children_.end());
    while (!queue.empty()) {
        SceneObject* o = queue.front().get();
        queue.pop_front();
        if (!o) continue;
        if (o->name_ == name) return o->ref();
        // Children join the back of the queue, so a whole level is tested before the next. This
        // object's own name is not considered.
        queue.insert(queue.end(), o->children_.begin(), o->children_.end());
    }
    return {};
}

bool SceneObject::isAncestorOf(const SceneObject& other) const {
    for (SceneObject* p = other.parent_.get(); p; p = p->parent_.get())
        if (p == this) return true;
    return false;
}

bool SceneObject::inScreenSpace() const {
    (void)engine_->sceneOrder();  // refreshes the flag when the hierarchy changed
    return inCanvas_;
}

void SceneObject::setDrawLayer(std::optional<float> depth) {
    // Gaining or losing a layer changes which objects it holds; a new depth alone does not.
    const bool holderChanged = drawLayer_.has_value() != depth.has_value();
    drawLayer_ = depth;
    if (holderChanged) engine_->hierarchyChanged();
}

bool SceneObject::sendMessage(std::string_view operation) {
    bool any = false;
    // Collect first: an operation may add or remove components.
    std::vector<SceneScript*> scripts;
    for (auto& c : components_)
        if (auto* s = as<SceneScript>(c.get())) scripts.push_back(s);
    ObjectRef self = ref();
    for (SceneScript* s : scripts) {
        // The operation just run may have destroyed this object; the local handle tells without
        // touching its members.
        if (!self.get()) break;
        // The call stands before || so that it still runs once an earlier script has answered
        // true.
        any = s->invokeOperation(operation) || any;
    }
    return any;
}

}  // namespace gv
