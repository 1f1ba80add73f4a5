// Object: a scene object with a name, a tag, an active flag, a place in the
// hierarchy, a pose, and components.
//
// Poses are 3D with Y up; the physics plane is XZ. Rotations are quaternions;
// Euler angles (degrees) apply Z, then X, then Y, as game engines commonly do.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/object_ref.h"

namespace lp {

class Component;
struct ClassInfo;
class World;

inline constexpr std::string_view kUntagged = "Untagged";

glm::quat euler_degrees(const glm::vec3& deg);
glm::vec3 to_euler_degrees(const glm::quat& q);

class Object {
 public:
  Object(World& world, ObjectId id, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  ObjectRef ref() const { return {world_, id_}; }
  World& world() const { return *world_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // "Root/Child/Name", from the root object.
  std::string path() const;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }

  // Activation. Becoming active in the hierarchy gives components their
  // creation step (if they never had it) and queues their start step;
  // becoming inactive ends the sequences of the components below.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // Hierarchy. child(i) raises a Fault outside 0..child_count()-1.
  ObjectRef parent() const { return parent_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  ObjectRef child(int i) const;
  const std::vector<ObjectRef>& children() const { return children_; }
  ObjectRef find_child(std::string_view name) const;
  // Moves under `parent` (unset: a root); keeps the world pose by default.
  void set_parent(ObjectRef parent, bool keep_world_pose = true);
  int sibling_index() const;

  // Persistence across scene loads: applies to this object's root.
  void mark_persistent();
  bool persistent() const;
  int scene() const { return scene_; }  // build index it was loaded with, -1 if persistent

  // Pose. The world pose is kept and worked out again only after this
  // object or one above it moved, turned, scaled or changed parent.
  glm::vec3 local_position() const { return local_position_; }
  glm::quat local_rotation() const { return local_rotation_; }
  glm::vec3 local_scale() const { return local_scale_; }
  void set_local_position(const glm::vec3& p);
  void set_local_rotation(const glm::quat& q);
  void set_local_scale(const glm::vec3& s);
  glm::vec3 position() const;
  glm::quat rotation() const;
  // The local scales of this object and all above it, multiplied.
  glm::vec3 lossy_scale() const;
  // Changes whenever the world pose may have changed (the object or one
  // above it moved, turned, scaled or changed parent); equal numbers, same pose.
  std::uint64_t pose_version() const;
  // While watched (once for each watch_pose() not yet undone), the object is
  // listed in World::take_moved() when its world pose may have changed:
  // once, then again only after its pose has been read since.
  void watch_pose() { ++pose_watchers_; }
  void unwatch_pose();
  void set_position(const glm::vec3& world_position);
  void set_rotation(const glm::quat& world_rotation);
  glm::vec3 forward() const;  // +Z turned by the world rotation
  glm::vec3 right() const;    // +X
  // Transforms a point from this object's local space into world space.
  glm::vec3 transform_point(const glm::vec3& local) const;

  // Components.
  template <class T>
  T* get_component() const;
  template <class T>
  std::shared_ptr<T> get_shared() const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  template <class T>
  T& add_component();
  Component& add_component(std::string_view class_name);
  Component& add_component(const ClassInfo& cls);  // a class of the world's registry
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  void refresh_active_in_hierarchy(bool parent_active);
  // Marks the world pose of this object and all below it to be worked out again.
  void pose_changed();
  void update_world_pose() const;

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_{kUntagged};
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // set when it joins the hierarchy
  bool destroyed_ = false;
  int scene_ = -1;
  ObjectRef parent_;
  std::vector<ObjectRef> children_;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  // The world pose as last worked out. While pose_dirty_ it is stale, and so
  // is that of every object below: pose_changed() stops where it finds one
  // dirty already.
  mutable bool pose_dirty_ = true;
  mutable glm::vec3 world_position_{0.0f};
  mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 world_scale_{1.0f};
  std::uint64_t pose_version_ = 0;
  std::uint32_t pose_watchers_ = 0;
  std::vector<std::shared_ptr<Component>> components_;
  // get_component's answers by the type asked (the component as that type, or
  // null); cleared whenever components_ changes.
  mutable std::vector<std::pair<const std::type_info*, void*>> component_cache_;
};

}  // namespace lp

#include "platform/engine/object_inl.h"  // IWYU pragma: keep
