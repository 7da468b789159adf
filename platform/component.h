#pragma once
// Anything attached to a scene object: scripts and widgets.
#include <memory>

#include "platform/object_ref.h"

namespace gv {

class SceneObject;
class Engine;

class Component {
public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}  // owner is set by the copy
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

protected:
    // Called when enabled() changes while the object is active.
    virtual void onEnabledChanged(bool /*enabled*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
};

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
