// ObjectRef: a checked handle to a scene object.
//
// A handle is an index and a generation; the object it names may be
// destroyed at any time, after which the handle is "missing" (get() returns
// nullptr and operator-> raises a Fault) rather than dangling.
#pragma once

#include <compare>
#include <cstdint>

namespace lp {

class Object;
class World;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  auto operator<=>(const ObjectId&) const = default;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}

  // The object, or nullptr when it is missing (destroyed, or never set).
  Object* get() const;
  // The object; raises a Fault naming the missing object when it is gone.
  Object& operator*() const;
  Object* operator->() const { return &**this; }
  explicit operator bool() const { return get() != nullptr; }

  ObjectId id() const { return id_; }
  World* world() const { return world_; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_ && world_ == o.world_; }

 private:
  World* world_ = nullptr;
  ObjectId id_;
};

}  // namespace lp
