/*
 * Keeps the nodes of the scene tree: names, activity, parent links and poses. Setters store the
 * local pose; the world pose is a cache that pose_changed() marks dirty down the subtree and
 * update_world_pose() refills from the parents when a getter needs it. Activity is cached too, but
 * pushed down at once by refresh_active_in_hierarchy(), which has the world run the component
 * callbacks. Links to other objects are refs, resolved through the world at each use.
 */
#include "platform/engine/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/engine/world.h"

namespace lp {

// Roll about Z is applied first, then pitch about X, then yaw about Y: (0, 90, 0) turns +Z to +X.
glm::quat euler_degrees(const glm::vec3& deg) {
  const glm::vec3 r = glm::radians(deg);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 to_euler_degrees(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Close to 90 degrees of pitch, both arguments of the yaw atan2 go to zero and give no
  // direction; the limit lies at about 89.7 degrees.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold roll into yaw
    // Only yaw minus roll is left at +90 pitch, so yaw 50 with roll 20 comes back as yaw 30, roll
    // 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float d) { return d < 0.0f ? d + 360.0f : d; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Object* ObjectRef::get() const {
  return world_ ? world_->get(id_) : nullptr;
}

Object& ObjectRef::operator*() const {
  Object* o = get();
  if (!o) {
    std::string name = world_ && id_.generation ? world_->last_name(id_) : std::string();
    raise_fault(name.empty() ? "missing object (unset)" : "missing object '" + name + "'");
  }
  return *o;
}

Object::Object(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), pose_version_(++world.last_pose_version_) {}

Object::~Object() = default;

std::string Object::path() const {
  std::string out = name_;
  for (Object* p = parent_.get(); p; p = p->parent_.get()) out = p->name_ + "/" + out;
  return out;
}

void Object::set_active(bool active) {
  if (active_self_ == active || destroyed_) return;
  active_self_ = active;
  Object* p = parent_.get();
  refresh_active_in_hierarchy(p ? p->active_in_hierarchy_ : true);
}

void Object::refresh_active_in_hierarchy(bool parent_active) {
  const bool now = parent_active && active_self_;
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  // Parents before children, as engines activate a subtree.
  if (!world_->building()) {
    // While a scene is being built only the flags change; World::apply_scene_load() wakes the
    // components once all objects exist.
    if (now)
      world_->object_became_active(*this);
    else
      world_->object_became_inactive(*this);
  }
  const auto kids = children_;  // a component step may change the tree
  for (const ObjectRef& c : kids) {
    // A callback may have destroyed this child or moved it; a moved one was refreshed by
    // set_parent(). The member is passed, not the local, because a callback may also have toggled
    // this object.
    if (Object* o = c.get(); o && o->parent_ == ref())
      o->refresh_active_in_hierarchy(active_in_hierarchy_);
  }
}

ObjectRef Object::child(int i) const {
  if (i < 0 || i >= child_count()) {
    raise_fault("child " + std::to_string(i) + " of '" + name_ + "' outside 0.." +
                std::to_string(child_count() - 1));
  }
  return children_[static_cast<std::size_t>(i)];
}

ObjectRef Object::find_child(std::string_view name) const {
  for (const ObjectRef& c : children_) {
    if (Object* o = c.get(); o && o->name_ == name) return c;
  }
  return {};
}

int Object::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots();
  auto it = std::find(list.begin(), list.end(), ref());
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::set_parent(ObjectRef parent, bool keep_world_pose) {
  if (parent == parent_) return;
  for (Object* p = parent.get(); p; p = p->parent_.get()) {
    if (p == this) raise_fault("'" + name_ + "' cannot be its own ancestor");
  }
  // Has to be read while the old parent is still linked. It also leaves this object clean, so that
  // pose_changed() below does reach the children.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  auto& old_list = parent_ ? parent_->children_ : world_->roots_;
  std::erase(old_list, ref());
  parent_ = parent;
  if (Object* p = parent.get())
    p->children_.push_back(ref());
  else
    world_->roots_.push_back(ref());
  pose_changed();
  // Only position and rotation are restored; the local scale stays, so the world scale may change
  // with the parent.
  if (keep_world_pose) {
    set_position(wp);
    set_rotation(wr);
  }
  world_->structure_changed();
  Object* p = parent_.get();
  refresh_active_in_hierarchy(p ? p->active_in_hierarchy_ : true);
}

void Object::mark_persistent() {
  Object* root = this;
  while (Object* p = root->parent_.get()) root = p;
  // The mark sits on the root alone and persistent() looks it up there, so it covers the whole
  // tree, and moving an object under another root can change its answer.
  root->scene_ = -1;
}

bool Object::persistent() const {
  const Object* root = this;
  while (const Object* p = root->parent_.get()) root = p;
  return root->scene_ == -1;
}

void Object::set_local_position(const glm::vec3& p) {
  local_position_ = p;
  pose_changed();
}

void Object::set_local_rotation(const glm::quat& q) {
  local_rotation_ = q;
  pose_changed();
}

void Object::set_local_scale(const glm::vec3& s) {
  local_scale_ = s;
  pose_changed();
}

void Object::pose_changed() {
  // update_world_pose() cleans ancestors first, so it leaves no object clean under a dirty parent.
  // Two setters in a row cost one walk and one version.
  if (pose_dirty_) return;  // and so is everything below
  pose_dirty_ = true;
  pose_version_ = ++world_->last_pose_version_;
  if (pose_watchers_ > 0) world_->moved_.push_back(id_);
  for (const ObjectRef& c : children_) {
    if (Object* o = c.get()) o->pose_changed();
  }
}

void Object::update_world_pose() const {
  if (!pose_dirty_) return;
  if (const Object* p = parent_.get()) {
    p->update_world_pose();
    // Scale, then rotate, then shift: a parent at x 10 with scale 2 and no rotation puts local x 1
    // at x 12.
    world_position_ = p->world_position_ + p->world_rotation_ * (p->world_scale_ * local_position_);
    world_rotation_ = p->world_rotation_ * local_rotation_;
    world_scale_ = local_scale_ * p->world_scale_;
  } else {
    world_position_ = local_position_;
    world_rotation_ = local_rotation_;
    world_scale_ = local_scale_;
  }
  pose_dirty_ = false;
}

glm::vec3 Object::position() const {
  update_world_pose();
  return world_position_;
}

glm::quat Object::rotation() const {
  update_world_pose();
  return world_rotation_;
}

glm::vec3 Object::lossy_scale() const {
  update_world_pose();
  return world_scale_;
}

void Object::unwatch_pose() {
  assert(pose_watchers_ > 0 && "unwatch_pose without watch_pose");
  --pose_watchers_;
}

std::uint64_t Object::pose_version() const {
  update_world_pose();  // a later change must find it clean, and so number it afresh
  return pose_version_;
}

namespace {
glm::vec3 safe_div(const glm::vec3& a, const glm::vec3& b) {
  auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

glm::vec3 Object::transform_point(const glm::vec3& local) const {
  update_world_pose();
  return world_position_ + world_rotation_ * (world_scale_ * local);
}

void Object::set_position(const glm::vec3& world_position) {
  Object* p = parent_.get();
  if (!p) {
    set_local_position(world_position);
    return;
  }
  // Undoes update_world_pose() in reverse order: for a parent at x 10 with scale 2, world x 12
  // gives (12 - 10) / 2 = 1.
  set_local_position(
      safe_div(glm::inverse(p->rotation()) * (world_position - p->position()), p->lossy_scale()));
}

void Object::set_rotation(const glm::quat& world_rotation) {
  Object* p = parent_.get();
  set_local_rotation(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
}

glm::vec3 Object::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Object::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

Component& Object::add_component(std::string_view class_name) {
  const ClassInfo* info = world_->registry().find(class_name);
  if (!info) raise_fault("unknown component class '" + std::string(class_name) + "'");
  return add_component(*info);
}

Component& Object::add_component(const ClassInfo& cls) {
  auto c = cls.create();
  Component& ref = *c;
  // For an enabled component on an active object outside scene building, awake() and on_enable()
  // have already run when this returns; start() waits in the queue.
  world_->attach(*this, std::move(c), cls);
  return ref;
}

}  // namespace lp
