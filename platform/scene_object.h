#pragma once
// A node of the scene graph: name, tag, active flag, transform, parent and children by index,
// and the components attached to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object_ref.h"
#include "platform/scene_script.h"

namespace gv {

namespace detail {
// Bumped by every change to any local transform or parent: a cached world transform is good
// while the number it was computed at is still current.
inline std::uint64_t gTransformEpoch = 1;
}  // namespace detail

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    ObjectId id() const { return id_; }
    ObjectRef ref() const { return ObjectRef(id_); }
    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string_view tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and whether it and every ancestor are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs onDisable below and ends the routines of the subtree; activating runs
    // onEnable (and later onStart for scripts that never started) but resumes nothing.
    void setActive(bool active);

    // Transform. Local values are relative to the parent; world values to the scene.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++detail::gTransformEpoch;
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        ++detail::gTransformEpoch;
    }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::fromEuler(e)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        ++detail::gTransformEpoch;
    }

    // World values are cached: reading them again, or reading a child after its parent, costs
    // nothing until some transform in the scene changes.
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 world);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::fromEuler(e)); }
    // World scale, ignoring skew from rotated parents.
    Vec3 lossyScale() const { return world().scale; }
    // A point in this object's local space, in world space.
    Vec3 transformPoint(Vec3 local) const {
        const WorldTransform& w = world();
        return w.position + w.rotation * scaled(w.scale, local);
    }

    // Hierarchy.
    ObjectRef parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise. An empty parent makes
    // the object a root of its scene.
    void setParent(ObjectRef parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    ObjectRef child(int index) const;
    const std::vector<ObjectRef>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // The first descendant with this name, searched breadth first (inactive ones too).
    ObjectRef findChild(std::string_view name) const;
    bool isAncestorOf(const SceneObject& other) const;

    // Components. Adding to a live object runs the new script's onCreate (and onEnable) at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->type_ = typeKey<T>();
        if constexpr (std::is_base_of_v<SceneScript, T>) owned->hooks_ = SceneScript::hooksOf<T>();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // Scripts call this every frame: a final class is matched on its type key, which costs a
    // comparison, and only classes that may have subclasses pay for a cast.
    template <class T>
    T* get() const {
        if constexpr (std::is_final_v<std::remove_cv_t<T>>) {
            const void* key = typeKey<std::remove_cv_t<T>>();
            for (auto& c : components_)
                if (c->type_ == key) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first T on this object or any descendant (depth first, inactive ones too).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto& c : children_)
            if (auto* o = c.get())
                if (auto* t = o->getInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if constexpr (std::is_final_v<std::remove_cv_t<T>>) {
                if (c->type_ == typeKey<std::remove_cv_t<T>>())
                    out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named public operation on every script of this object that has it.
    // Returns whether any script had it.
    bool sendMessage(std::string_view operation);

    bool isTemplate() const { return isTemplate_; }
    bool survivesSceneLoad() const { return survives_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    // Drawn and pressed in screen space (under a Canvas). Valid once the scene order is built.
    bool inScreenSpace() const;

    // A drawing layer: the object and everything under it are drawn as one layer at this depth
    // instead of by their own z, in their own order among themselves (by z, then scene order).
    // Only drawing changes: positions, picking and what scripts read stay as they are. The
    // nearest layer above an object wins. A screen-space subtree in a layer is drawn among the
    // world at that depth, where it stands on the screen.
    std::optional<float> drawLayer() const { return drawLayer_; }
    void setDrawLayer(std::optional<float> depth);

private:
    friend class Engine;
    struct WorldTransform {
        std::uint64_t epoch = 0;  // never current: gTransformEpoch starts at 1
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const WorldTransform& world() const {
        if (world_.epoch != detail::gTransformEpoch) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    SceneObject(Engine& engine, ObjectId id, std::string name);
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive, bool notify);

    Engine* engine_;
    ObjectId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<ObjectRef>* tagBucket_ = nullptr;  // the engine's index entry for tag_
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool survives_ = false;
    bool pendingDestroy_ = false;
    bool inCanvas_ = false;  // drawn in screen space (set when the scene order is rebuilt)
    std::optional<float> drawLayer_;
    // The nearest object at or above this one that has a drawing layer (set with inCanvas_).
    const SceneObject* layerHolder_ = nullptr;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable WorldTransform world_;
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
ComponentRef<T>::ComponentRef(const T* component)
    : object_(component ? component->objectRef() : ObjectRef()) {}

template <class T>
T* ComponentRef<T>::get() const {
    SceneObject* o = object_.get();
    return o ? o->get<T>() : nullptr;
}

template <class T>
T* ComponentRef<T>::operator->() const {
    (void)*object_;  // stops with a message when the object is gone
    return get();
}

}  // namespace gv
