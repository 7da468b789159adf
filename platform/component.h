#pragma once
// Anything attached to a scene object: scripts and widgets.
#include <memory>

#include "platform/object_ref.h"

namespace gv {

class SceneObject;
class Engine;

// One address per component class: what SceneObject::get<T> compares instead of casting.
template <class T>
const void* typeKey() {
    static constexpr char key = 0;
    return &key;
}

// What a component is, for the engine's per-frame walks, which must not pay for a dynamic_cast on
// every component of every object.
enum class ComponentKind : unsigned char { Other, Script, Image, Text, Animator, Audio, Button };

class Component {
public:
    Component() = default;
    // The owner is set by the copy.
    Component(const Component& other)
        : type_(other.type_), enabled_(other.enabled_), kind_(other.kind_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& object() const { return *owner_; }
    ObjectRef objectRef() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // A copy of this component for a copied object (template copies).
    virtual std::unique_ptr<Component> clone() const = 0;

    ComponentKind kind() const { return kind_; }

protected:
    explicit Component(ComponentKind kind) : kind_(kind) {}
    // Called when enabled() changes while the object is active.
    virtual void onEnabledChanged(bool /*enabled*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    const void* type_ = nullptr;  // the class it was added as (set by SceneObject::add)
    bool enabled_ = true;
    ComponentKind kind_ = ComponentKind::Other;
};

// The component as a T when its kind says it is one (T names its kind as T::kKind).
template <class T>
T* as(Component* c) {
    return c && c->kind() == T::kKind ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* as(const Component* c) {
    return c && c->kind() == T::kKind ? static_cast<const T*>(c) : nullptr;
}

// Gives a component its clone() from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A handle to the first component of type T on an object.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(ObjectRef object) : object_(object) {}  // NOLINT
    ComponentRef(const T* component);                    // NOLINT
    T* get() const;
    T* operator->() const;
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef objectRef() const { return object_; }

private:
    ObjectRef object_;
};

}  // namespace gv
