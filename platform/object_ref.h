#pragma once
// Small value handles to scene objects. A handle reads as null once its object is destroyed,
// so a customer that left cannot be touched by a plate still flying towards it.
#include <compare>
#include <cstdint>
#include <functional>

namespace gv {

class SceneObject;

struct ObjectId {
    std::uint32_t index = 0;  // slot in the engine's object table; 0 is never used
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    std::uint64_t packed() const { return (std::uint64_t(generation) << 32) | index; }
};

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object);  // NOLINT: a handle is made from an object implicitly
    explicit ObjectRef(ObjectId id) : id_(id) {}
    // Copies made while a template is being copied are redirected into the copy.
    ObjectRef(const ObjectRef& other);
    ObjectRef& operator=(const ObjectRef& other);

    // The object, or nullptr once it is destroyed (or for an empty handle).
    SceneObject* get() const;
    // For calls on an object the caller knows is alive; stops the program with a message if not.
    SceneObject* operator->() const;
    SceneObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

namespace detail {
// One entry of the running engine's object table. Handles read it directly: resolving a handle
// is the commonest thing a frame does, so it must not be a call through the engine.
struct ObjectSlot {
    SceneObject* object = nullptr;
    std::uint32_t generation = 1;
};
// Published by the engine whenever its table moves or grows; empty while no engine runs.
inline const ObjectSlot* gObjectSlots = nullptr;
inline std::uint32_t gObjectSlotCount = 0;
}  // namespace detail

inline SceneObject* ObjectRef::get() const {
    // Slot 0 is never used and starts at generation 1, so an empty handle reads as null.
    if (id_.index >= detail::gObjectSlotCount) return nullptr;
    const detail::ObjectSlot& s = detail::gObjectSlots[id_.index];
    return s.generation == id_.generation ? s.object : nullptr;
}

}  // namespace gv

template <>
struct std::hash<gv::ObjectRef> {
    std::size_t operator()(const gv::ObjectRef& r) const noexcept {
        return std::hash<std::uint64_t>{}(r.id().packed());
    }
};
