/*
 * Runs Box2D for boxes on the X/Z plane behind handles made of a slot index and a generation; a
 * handle whose slot was freed or reused is turned away. Solid boxes become Box2D fixtures, while
 * trigger boxes stay outside Box2D and are tested here after the step. Stepping moves the bodies,
 * turns recorded contacts into collision events, then updates the trigger tracker, so both lists
 * describe the last completed step. Serials from one counter give creation order, which slot
 * indices cannot give once slots are reused, and reports are ordered by them.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/physics/src/contact_recorder.h"
#include "platform/physics/src/plane_mapping.h"
#include "platform/physics/src/trigger_tracker.h"

namespace lp {
namespace {

// Box2D's usual iteration counts; more buys little for boxes on a plane.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Boxes thinner than Box2D's linear slop (5 mm) are stretched to it: Box2D cannot resolve less.
constexpr float kMinHalfExtent = b2_linearSlop;

bool finite(float v) {
  return std::isfinite(v);
}
bool finite(PlaneVector v) {
  return finite(v.x) && finite(v.z);
}

// A body pose no body has: NaN equals nothing.
b2Transform no_pose() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  return {b2Vec2(nan, nan), b2Rot(0.0f)};
}

// Skips 0, the generation of a slot that was never used, so a handle with generation 0 matches no
// live slot. After UINT32_MAX comes 1.
std::uint32_t next_generation(std::uint32_t generation) {
  return generation == UINT32_MAX ? 1 : generation + 1;
}

}  // namespace

// Holds the state behind the public class. Slots live in vectors, so a pointer or reference to one
// lasts until create_body or add_box grows the vector; an index stays good.
struct PhysicsWorld::Impl {
  struct BodySlot {
    b2Body* body = nullptr;  // owned by world
    std::uint32_t generation = 0;
    bool alive = false;
    // Creation order. A reused slot gets a new serial, so a low index may belong to a young body.
    std::uint64_t serial = 0;
    bool reports_triggers = false;
    float mass_override = 0.0f;  // kg; 0 takes the mass from the shapes
    std::uint64_t user_data = 0;
    std::vector<std::uint32_t> shapes;  // shape slots, in creation order
  };

  // A box on a body. A trigger has no fixture, so Box2D knows nothing of it; a solid shape has one
  // while it is enabled.
  struct ShapeSlot {
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t body = 0;
    std::uint64_t serial = 0;
    bool is_trigger = false;
    bool enabled = true;
    b2PolygonShape polygon;        // the exact box, without Box2D's skin, for trigger tests
    b2FixtureDef fixture_def;      // for a solid shape, to build its fixture again
    b2Fixture* fixture = nullptr;  // a solid shape's, while it is enabled; owned by its body
    std::uint64_t user_data = 0;
    // The box's bounds in the world for the body pose they were worked out at: most trigger
    // volumes never move, and their bounds are kept from step to step.
    b2Transform aabb_at = no_pose();
    b2AABB aabb;
  };

  // Gravity is zero because the plane is the ground itself: nothing pulls a body along it.
  explicit Impl(ErrorSink sink) : error_sink(std::move(sink)), world(b2Vec2(0.0f, 0.0f)) {
    world.SetContactListener(&recorder);
  }

  void error(const std::string& text) const {
    if (error_sink) error_sink(text);
  }

  // Both tests are needed. A destroyed body's slot keeps its generation until it is reused, so
  // alive turns old handles away before that, and the generation does so afterwards.
  BodySlot* find(BodyId id) {
    if (id.index >= bodies.size()) return nullptr;
    BodySlot& slot = bodies[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
  }
  const BodySlot* find(BodyId id) const { return const_cast<Impl*>(this)->find(id); }

  ShapeSlot* find(ShapeId id) {
    if (id.index >= shapes.size()) return nullptr;
    ShapeSlot& slot = shapes[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
  }
  const ShapeSlot* find(ShapeId id) const { return const_cast<Impl*>(this)->find(id); }

  BodyId body_id(std::uint32_t index) const { return {index, bodies[index].generation}; }
  ShapeId shape_id(std::uint32_t index) const { return {index, shapes[index].generation}; }

  // Reads the slot's shape list, so it has to run before that list is cleared.
  void forget_overlaps_of_body(const BodySlot& slot) {
    for (std::uint32_t shape : slot.shapes) triggers.forget(shapes[shape].serial);
  }

  // Box2D recomputes mass from densities whenever fixtures or the type change, so an
  // explicit mass goes back on after each of those.
  void apply_mass(BodySlot& slot) {
    // Box2D gives mass to dynamic bodies alone. The override stays in the slot and takes effect
    // when set_type makes the body dynamic.
    if (slot.body->GetType() != b2_dynamicBody) return;
    if (slot.mass_override <= 0.0f) {
      slot.body->ResetMassData();
      return;
    }
    // Adds up mass, centre and inertia at density 1, so the override is shared out by area
    // whatever densities the boxes have. With 8 kg over boxes of 1 and 3 square metres, the sum is
    // 4, the scale is 2, and they count for 2 and 6 kg.
    b2MassData total{0.0f, b2Vec2(0.0f, 0.0f), 0.0f};
    b2Vec2 moment(0.0f, 0.0f);
    for (std::uint32_t index : slot.shapes) {
      const ShapeSlot& shape = shapes[index];
      if (shape.is_trigger || shape.fixture == nullptr) continue;
      b2MassData part;
      shape.polygon.ComputeMass(&part, 1.0f);
      total.mass += part.mass;
      moment += part.mass * part.center;
      total.I += part.I;
    }
    // Without an enabled solid shape the centre stays at the origin and the inertia at 0, and
    // Box2D does not turn such a body under torque.
    b2MassData data{slot.mass_override, b2Vec2(0.0f, 0.0f), 0.0f};
    if (total.mass > 0.0f) {
      const float scale = slot.mass_override / total.mass;
      data.center = (1.0f / total.mass) * moment;
      data.I = total.I * scale;  // about the body origin, as Box2D wants it
    }
    slot.body->SetMassData(&data);
  }

  void attach_fixture(ShapeSlot& shape) {
    BodySlot& owner = bodies[shape.body];
    // A local copy is enough, since CreateFixture clones the shape. The skin goes on the copy,
    // which leaves the stored polygon exact for trigger tests.
    b2PolygonShape skinned = shape.polygon;
    skinned.m_radius = b2_polygonRadius;
    b2FixtureDef def = shape.fixture_def;
    def.shape = &skinned;
    shape.fixture = owner.body->CreateFixture(&def);
    apply_mass(owner);
  }

  void detach_fixture(ShapeSlot& shape) {
    if (shape.fixture == nullptr) return;
    BodySlot& owner = bodies[shape.body];
    owner.body->DestroyFixture(shape.fixture);  // ends its contacts through the recorder
    // Cleared before apply_mass, which counts the shapes that have a fixture.
    shape.fixture = nullptr;
    apply_mass(owner);
  }

  // Releases the slot but not the fixture, nor the entry in the owner's shape list: destroy_shape
  // sees to both beforehand, and destroy_body clears the list and lets Box2D destroy the fixtures
  // with the body.
  void free_shape(std::uint32_t index) {
    ShapeSlot& shape = shapes[index];
    triggers.forget(shape.serial);
    if (shape.is_trigger) {
      std::erase(trigger_shapes, index);
    }
    shape.alive = false;
    shape.fixture = nullptr;
    // Old handles stop matching at once, and add_box moves the generation on again when it takes
    // the slot.
    shape.generation = next_generation(shape.generation);
    free_shapes.push_back(index);
  }

  // The shape's bounds in the world at its body's pose now.
  const b2AABB& bounds(ShapeSlot& shape, const b2Transform& pose) {
    const b2Transform& at = shape.aabb_at;
    // Compared exactly, so the slightest move brings new bounds. The NaN pose of a new shape
    // equals nothing, which forces the first computation.
    if (!(at.p.x == pose.p.x && at.p.y == pose.p.y && at.q.s == pose.q.s && at.q.c == pose.q.c)) {
      shape.polygon.ComputeAABB(&shape.aabb, pose, 0);
      shape.aabb_at = pose;
    }
    return shape.aabb;
  }

  // The tracked shape points at the polygon inside the slot, so no shape may be added while it is
  // in use.
  TrackedShape tracked(std::uint32_t index) {
    ShapeSlot& shape = shapes[index];
    TrackedShape t;
    t.serial = shape.serial;
    t.id = shape_id(index);
    t.body = shape.body;
    t.polygon = &shape.polygon;
    t.transform = bodies[shape.body].body->GetTransform();
    t.aabb = bounds(shape, t.transform);
    return t;
  }

  // Gathers the solid shapes of reporting bodies, then the triggers near them, both in creation
  // order, and hands the two lists to the tracker.
  void track_triggers() {
    scratch_others.clear();
    for (std::uint32_t body_index : reporters) {
      const BodySlot& body = bodies[body_index];
      if (!body.body->IsEnabled()) continue;
      for (std::uint32_t index : body.shapes) {
        const ShapeSlot& shape = shapes[index];
        if (!shape.is_trigger && shape.enabled) scratch_others.push_back(tracked(index));
      }
    }
    // Walking bodies in creation order does not order their shapes. If body A is older than B, but
    // B got its box (serial 3) before A did (serial 4), the walk yields 4, 3.
    std::sort(scratch_others.begin(), scratch_others.end(),
              [](const TrackedShape& a, const TrackedShape& b) { return a.serial < b.serial; });
    // A trigger clear of all of them overlaps none (the car is one small thing in a level of
    // volumes): it is left out before any pair is tested.
    scratch_triggers.clear();
    if (!scratch_others.empty()) {
      // One box around all the gathered shapes. It may cover empty ground between them, so a
      // trigger inside it is a candidate and not yet an overlap.
      b2AABB reach = scratch_others.front().aabb;  // of all the shapes that report triggers
      for (const TrackedShape& other : scratch_others) reach.Combine(other.aabb);
      for (std::uint32_t index : trigger_shapes) {
        ShapeSlot& shape = shapes[index];
        const b2Body& body = *bodies[shape.body].body;
        if (!shape.enabled || !body.IsEnabled()) continue;
        if (b2TestOverlap(bounds(shape, body.GetTransform()), reach)) {
          scratch_triggers.push_back(tracked(index));
        }
      }
    }
    // Runs with empty lists too, so the tracker learns that pairs from the step before have
    // parted.
    triggers.update(scratch_triggers, scratch_others);
  }

  void gather_collisions() {
    collisions.clear();
    for (const ContactRecorder::Begun& begun : recorder.begun()) {
      const SlotPair& pair = begun.bodies;
      BodyId a = body_id(pair.a);
      BodyId b = body_id(pair.b);
      // The recorder puts the lower slot first, but the event puts the older body first. If slot 0
      // was reused with serial 9 and slot 1 has serial 2, the pair is turned round.
      if (bodies[pair.b].serial < bodies[pair.a].serial) std::swap(a, b);
      collisions.push_back({a, b, begun.closing_speed});
    }
    recorder.clear_begun();
    // Ordered by the first body's serial, then the second's, so the list does not depend on the
    // order in which Box2D found the contacts.
    std::sort(collisions.begin(), collisions.end(),
              [this](const CollisionEvent& x, const CollisionEvent& y) {
                const auto xa = bodies[x.a.index].serial, ya = bodies[y.a.index].serial;
                if (xa != ya) return xa < ya;
                return bodies[x.b.index].serial < bodies[y.b.index].serial;
              });
  }

  ErrorSink error_sink;
  // Declared before the world: Box2D keeps a pointer to it until the world is gone.
  ContactRecorder recorder;
  b2World world;
  std::vector<BodySlot> bodies;
  // Used as a stack: the slot freed last is taken first.
  std::vector<std::uint32_t> free_bodies;
  std::vector<ShapeSlot> shapes;
  std::vector<std::uint32_t> free_shapes;
  // Shared by bodies and shapes and not wound back when something is destroyed, so a serial names
  // one thing for the life of this world.
  std::uint64_t next_serial = 1;
  std::vector<std::uint32_t> trigger_shapes;  // shape slots in creation order
  std::vector<std::uint32_t> reporters;       // body slots in creation order
  TriggerTracker triggers;
  // Kept between steps so that their memory is used again.
  std::vector<TrackedShape> scratch_triggers;
  std::vector<TrackedShape> scratch_others;
  std::vector<CollisionEvent> collisions;
};

PhysicsWorld::PhysicsWorld(ErrorSink error_sink)
    : impl_(std::make_unique<Impl>(std::move(error_sink))) {}
PhysicsWorld::~PhysicsWorld() = default;
// Moving hands over the pointer to Impl and leaves Impl in place, so the listener address held by
// Box2D stays right. The source is left without an Impl and may just be assigned to or destroyed.
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

// --- Bodies ---------------------------------------------------------------------------------

BodyId PhysicsWorld::create_body(const BodyDef& def) {
  // Checked before a slot is taken, so a refused body leaves no trace and the caller gets an empty
  // handle.
  if (!finite(def.position) || !finite(def.yaw) || !finite(def.linear_damping) ||
      !finite(def.angular_damping)) {
    impl_->error("physics: body not created, its position, yaw or damping is not a number");
    return {};
  }
  std::uint32_t index;
  if (!impl_->free_bodies.empty()) {
    index = impl_->free_bodies.back();
    impl_->free_bodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(impl_->bodies.size());
    impl_->bodies.emplace_back();
  }
  // Taken after the vector has grown, because emplace_back may move the slots.
  Impl::BodySlot& slot = impl_->bodies[index];
  slot.generation = next_generation(slot.generation);
  slot.alive = true;
  slot.serial = impl_->next_serial++;
  slot.reports_triggers = def.reports_triggers;
  slot.mass_override = 0.0f;
  slot.user_data = def.user_data;
  slot.shapes.clear();

  b2BodyDef body_def;
  body_def.type = plane::to_box2d(def.type);
  body_def.position = plane::to_box2d(def.position);
  body_def.angle = plane::to_box2d_angle(def.yaw);
  // A negative damping is raised to 0 here, whereas set_damping refuses it.
  body_def.linearDamping = std::max(0.0f, def.linear_damping);
  body_def.angularDamping = std::max(0.0f, def.angular_damping);
  // The contact recorder reads this index to name the bodies that touch.
  body_def.userData.pointer = index;
  slot.body = impl_->world.CreateBody(&body_def);

  // The newest body has the highest serial, so appending keeps the reporters in creation order.
  if (slot.reports_triggers) impl_->reporters.push_back(index);
  return impl_->body_id(index);
}

bool PhysicsWorld::destroy_body(BodyId id) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  // Shapes go first, while the list still names them. This takes them out of the tracker and the
  // trigger list and drops their fixture pointers before Box2D frees the fixtures.
  for (std::uint32_t shape : slot->shapes) impl_->free_shape(shape);
  slot->shapes.clear();
  impl_->world.DestroyBody(slot->body);  // its contacts end through the recorder
  slot->body = nullptr;
  slot->alive = false;
  std::erase(impl_->reporters, id.index);
  impl_->free_bodies.push_back(id.index);
  return true;
}

bool PhysicsWorld::contains(BodyId id) const {
  return impl_->find(id) != nullptr;
}

bool PhysicsWorld::set_type(BodyId id, BodyType type) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  const b2BodyType box2d_type = plane::to_box2d(type);
  if (slot->body->GetType() == box2d_type) return true;
  slot->body->SetType(box2d_type);
  if (type == BodyType::kKinematic) {
    // A kinematic body in Box2D keeps moving at its velocity with nothing to slow it, so what it
    // had as a dynamic body is cleared.
    slot->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    slot->body->SetAngularVelocity(0.0f);
  }
  // SetType has just reset the mass data, so an explicit mass is put back, or taken up for the
  // first time if the body has become dynamic.
  impl_->apply_mass(*slot);
  slot->body->SetAwake(true);
  return true;
}

BodyType PhysicsWorld::type(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot == nullptr ? BodyType::kStatic : plane::from_box2d(slot->body->GetType());
}

bool PhysicsWorld::set_transform(BodyId id, const PlaneTransform& transform) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(transform.position) || !finite(transform.yaw)) {
    impl_->error("physics: body not moved, its new position or yaw is not a number");
    return false;
  }
  // The body jumps to the new pose without sweeping through what lies between, and keeps its
  // velocity.
  slot->body->SetTransform(plane::to_box2d(transform.position),
                           plane::to_box2d_angle(transform.yaw));
  // Box2D leaves a sleeping body asleep, and it would then miss what it was moved into.
  slot->body->SetAwake(true);
  return true;
}

PlaneTransform PhysicsWorld::transform(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return {};
  return {plane::from_box2d(slot->body->GetPosition()),
          plane::from_box2d_angle(slot->body->GetAngle())};
}

bool PhysicsWorld::set_linear_velocity(BodyId id, PlaneVector velocity) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(velocity)) {
    impl_->error("physics: velocity not set, it is not a number");
    return false;
  }
  // Box2D ignores this for a static body, yet the result is still true: false stands for a dead
  // handle or a bad number.
  slot->body->SetLinearVelocity(plane::to_box2d(velocity));
  return true;
}

PlaneVector PhysicsWorld::linear_velocity(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot == nullptr ? PlaneVector{} : plane::from_box2d(slot->body->GetLinearVelocity());
}

bool PhysicsWorld::set_angular_velocity(BodyId id, float yaw_rate) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(yaw_rate)) {
    impl_->error("physics: angular velocity not set, it is not a number");
    return false;
  }
  // The rate goes through the same mapping as an angle, so its sense of turning agrees with yaw.
  slot->body->SetAngularVelocity(plane::to_box2d_angle(yaw_rate));
  return true;
}

float PhysicsWorld::angular_velocity(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot == nullptr ? 0.0f : plane::from_box2d_angle(slot->body->GetAngularVelocity());
}

bool PhysicsWorld::apply_force(BodyId id, PlaneVector force, PlaneVector world_point) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(force) || !finite(world_point)) {
    impl_->error("physics: force not applied, it or its point is not a number");
    return false;
  }
  // Box2D gathers forces until the next step and then clears them, so a lasting push has to be
  // applied before each step. A point away from the centre of mass also turns the body. The last
  // argument wakes a sleeping body.
  slot->body->ApplyForce(plane::to_box2d(force), plane::to_box2d(world_point), true);
  return true;
}

bool PhysicsWorld::apply_impulse(BodyId id, PlaneVector impulse, PlaneVector world_point) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(impulse) || !finite(world_point)) {
    impl_->error("physics: impulse not applied, it or its point is not a number");
    return false;
  }
  // Unlike a force, an impulse changes the velocity at once, whatever the length of the next step.
  slot->body->ApplyLinearImpulse(plane::to_box2d(impulse), plane::to_box2d(world_point), true);
  return true;
}

bool PhysicsWorld::apply_force_to_center(BodyId id, PlaneVector force) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(force)) {
    impl_->error("physics: force not applied, it is not a number");
    return false;
  }
  // Acts at the centre of mass, so it adds no turn.
  slot->body->ApplyForceToCenter(plane::to_box2d(force), true);
  return true;
}

bool PhysicsWorld::set_damping(BodyId id, float linear, float angular) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(linear) || !finite(angular) || linear < 0.0f || angular < 0.0f) {
    impl_->error("physics: damping not set, it must be a number of at least 0");
    return false;
  }
  slot->body->SetLinearDamping(linear);
  slot->body->SetAngularDamping(angular);
  return true;
}

bool PhysicsWorld::set_mass(BodyId id, float mass) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (!finite(mass) || mass < 0.0f) {
    impl_->error("physics: mass not set, it must be a number of at least 0");
    return false;
  }
  // A mass of 0 removes the override and goes back to the mass worked out from the densities. The
  // value is also kept for a body that is not dynamic now.
  slot->mass_override = mass;
  impl_->apply_mass(*slot);
  return true;
}

float PhysicsWorld::mass(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot == nullptr ? 0.0f : slot->body->GetMass();
}

bool PhysicsWorld::set_enabled(BodyId id, bool enabled) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (slot->body->IsEnabled() == enabled) return true;
  // A disabled body keeps its shapes and handles but is left out of track_triggers, so its pairs
  // are dropped here. Once enabled, it can overlap again from the next step.
  if (!enabled) impl_->forget_overlaps_of_body(*slot);
  slot->body->SetEnabled(enabled);  // ends or restarts its contacts
  if (enabled) slot->body->SetAwake(true);
  return true;
}

bool PhysicsWorld::enabled(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot != nullptr && slot->body->IsEnabled();
}

bool PhysicsWorld::awake(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot != nullptr && slot->body->IsAwake();
}

bool PhysicsWorld::set_reports_triggers(BodyId id, bool reports) {
  Impl::BodySlot* slot = impl_->find(id);
  if (slot == nullptr) return false;
  if (slot->reports_triggers == reports) return true;
  slot->reports_triggers = reports;
  auto& reporters = impl_->reporters;
  if (reports) {
    const auto& bodies = impl_->bodies;
    // Inserted by serial to keep creation order: with reporters of serials 2 and 9, a body of
    // serial 5 goes between them.
    auto at = std::lower_bound(reporters.begin(), reporters.end(), slot->serial,
                               [&bodies](std::uint32_t index, std::uint64_t serial) {
                                 return bodies[index].serial < serial;
                               });
    reporters.insert(at, id.index);
  } else {
    std::erase(reporters, id.index);
    // Solid shapes of this body are no longer tested, so the pairs they were in are dropped now.
    impl_->forget_overlaps_of_body(*slot);
  }
  return true;
}

std::uint64_t PhysicsWorld::user_data(BodyId id) const {
  const Impl::BodySlot* slot = impl_->find(id);
  return slot == nullptr ? 0 : slot->user_data;
}

// --- Shapes ---------------------------------------------------------------------------------

ShapeId PhysicsWorld::add_box(BodyId body, const BoxDef& def) {
  if (impl_->find(body) == nullptr) return {};
  if (!finite(def.half_extents) || def.half_extents.x <= 0.0f || def.half_extents.z <= 0.0f) {
    impl_->error("physics: box not added, its half extents must be numbers above 0");
    return {};
  }
  // Offset and yaw may be negative; density, friction and restitution may not.
  if (!finite(def.offset) || !finite(def.yaw) || !finite(def.density) || def.density < 0.0f ||
      !finite(def.friction) || def.friction < 0.0f || !finite(def.restitution) ||
      def.restitution < 0.0f) {
    impl_->error(
        "physics: box not added, its offset, yaw, density, friction or restitution is not a "
        "number of at least 0");
    return {};
  }

  std::uint32_t index;
  if (!impl_->free_shapes.empty()) {
    index = impl_->free_shapes.back();
    impl_->free_shapes.pop_back();
  } else {
    index = static_cast<std::uint32_t>(impl_->shapes.size());
    impl_->shapes.emplace_back();
  }
  Impl::ShapeSlot& shape = impl_->shapes[index];
  shape.generation = next_generation(shape.generation);
  shape.alive = true;
  // The index is enough without a generation, because destroying the body frees its shapes too.
  shape.body = body.index;
  shape.serial = impl_->next_serial++;
  shape.is_trigger = def.is_trigger;
  shape.enabled = true;
  shape.user_data = def.user_data;
  shape.fixture = nullptr;
  shape.aabb_at = no_pose();  // bounds still to work out
  // A half extent of 0.001 becomes 0.005. The stretched box serves both the fixture and the
  // trigger tests.
  shape.polygon.SetAsBox(std::max(def.half_extents.x, kMinHalfExtent),
                         std::max(def.half_extents.z, kMinHalfExtent), plane::to_box2d(def.offset),
                         plane::to_box2d_angle(def.yaw));
  // A polygon starts out with Box2D's skin radius; attach_fixture puts it back on the fixture's
  // copy.
  shape.polygon.m_radius = 0.0f;
  // Reset first, as a reused slot still holds the settings of its last shape.
  shape.fixture_def = b2FixtureDef();
  shape.fixture_def.density = def.density;
  shape.fixture_def.friction = def.friction;
  shape.fixture_def.restitution = def.restitution;

  // Listed before the fixture is attached, because apply_mass walks this list and must count the
  // new box.
  impl_->bodies[body.index].shapes.push_back(index);
  if (shape.is_trigger) {
    impl_->trigger_shapes.push_back(index);  // serials grow, so the list stays in order
  } else {
    impl_->attach_fixture(shape);
  }
  return impl_->shape_id(index);
}

bool PhysicsWorld::destroy_shape(ShapeId id) {
  Impl::ShapeSlot* shape = impl_->find(id);
  if (shape == nullptr) return false;
  Impl::BodySlot& owner = impl_->bodies[shape->body];
  // Taken off the list first, so the mass worked out in detach_fixture is that of the shapes that
  // stay.
  std::erase(owner.shapes, id.index);
  // Has to come before free_shape, which clears the fixture pointer without destroying the
  // fixture.
  impl_->detach_fixture(*shape);
  impl_->free_shape(id.index);
  return true;
}

bool PhysicsWorld::contains(ShapeId id) const {
  return impl_->find(id) != nullptr;
}

bool PhysicsWorld::set_shape_enabled(ShapeId id, bool enabled) {
  Impl::ShapeSlot* shape = impl_->find(id);
  if (shape == nullptr) return false;
  if (shape->enabled == enabled) return true;
  shape->enabled = enabled;
  if (!enabled) impl_->triggers.forget(shape->serial);
  // For a trigger the flag is enough, as track_triggers reads it. A solid shape gains or loses its
  // fixture, and the body's mass changes with it unless it is overridden.
  if (!shape->is_trigger) {
    if (enabled) {
      impl_->attach_fixture(*shape);
    } else {
      impl_->detach_fixture(*shape);
    }
  }
  return true;
}

// Tells of the shape's own flag; the body it is on may still be disabled.
bool PhysicsWorld::shape_enabled(ShapeId id) const {
  const Impl::ShapeSlot* shape = impl_->find(id);
  return shape != nullptr && shape->enabled;
}

BodyId PhysicsWorld::body_of(ShapeId id) const {
  const Impl::ShapeSlot* shape = impl_->find(id);
  return shape == nullptr ? BodyId{} : impl_->body_id(shape->body);
}

bool PhysicsWorld::is_trigger(ShapeId id) const {
  const Impl::ShapeSlot* shape = impl_->find(id);
  return shape != nullptr && shape->is_trigger;
}

std::uint64_t PhysicsWorld::user_data(ShapeId id) const {
  const Impl::ShapeSlot* shape = impl_->find(id);
  return shape == nullptr ? 0 : shape->user_data;
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsWorld::step(double seconds) {
  // A refused step leaves the events and collisions of the one before in place. A length of 0 is
  // accepted.
  if (!std::isfinite(seconds) || seconds < 0.0) {
    impl_->error("physics: step skipped, its length must be a number of at least 0 seconds");
    return;
  }
  impl_->recorder.clear_begun();
  impl_->world.Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
  impl_->gather_collisions();
  // Comes after Box2D has moved the bodies, so overlaps are judged at the poses the step ended
  // with.
  impl_->track_triggers();
}

// A reference into the tracker, which the next step updates. A caller that changes the world while
// reading should take a copy first, as PhysicsScene::deliver does.
const std::vector<TriggerEvent>& PhysicsWorld::events() const {
  return impl_->triggers.events();
}

// Filled by step and left alone until the next one, so a body destroyed since then may still be
// named here; contains tells.
const std::vector<CollisionEvent>& PhysicsWorld::collisions() const {
  return impl_->collisions;
}

// Asks the tracker for the pair as the last step left it, less any pairs forgotten since. Moving a
// body does not change the answer until the world is stepped, and the trigger has to be given
// first.
bool PhysicsWorld::overlaps(ShapeId trigger, ShapeId other) const {
  const Impl::ShapeSlot* t = impl_->find(trigger);
  const Impl::ShapeSlot* o = impl_->find(other);
  if (t == nullptr || o == nullptr) return false;
  return impl_->triggers.overlaps(t->serial, o->serial);
}

}  // namespace lp
