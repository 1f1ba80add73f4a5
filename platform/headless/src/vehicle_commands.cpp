// input ..., place car at, autopilot, expect scheme|kinematic|pose|inside: the player car
// through the car-physics package, with the inputs a player gives.
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

namespace {

// The failure text shared by the input, autopilot and scheme commands when the world has no
// Driving service.
constexpr const char* kNoDriving = "no car-physics package in this game";
// `expect pose`: world position within 1 mm, rotation within 0.01 degree.
constexpr double kPoseDistance = 1e-3;
constexpr double kPoseDegrees = 0.01;

// The player car: the object the game calls "car", else the active player vehicle's.
Object* player_car(RunContext& ctx, std::string& got) {
  // The alias wins over the active vehicle, so a game can name a car that has no
  // VehicleController. `got` is written only when both lookups come up empty; callers use it as
  // their failure text.
  if (Object* car = ctx.session().alias("car").get()) return car;
  if (const Driving* d = ctx.world().find_service<Driving>()) {
    if (VehicleController* v = d->find_vehicle()) return &v->owner();
  }
  got = "no car in the game now";
  return nullptr;
}

// input throttle|steer|handbrake V: held from now on.
template <void (Driving::*set)(float), int kLow>
Outcome run_input(RunContext& ctx, const Command& cmd) {
  // `set` is the Driving setter and `kLow` the lowest value it takes, so one body serves all four
  // analog inputs. The range is checked before Driving is looked up: a bad number ends the run
  // even in a game without cars, while a missing service only fails the command. Both ends are
  // allowed: with kLow 0, the values 0 and 1 pass and -0.5 stops.
  const double v = cmd.arg(0).number;
  if (v < kLow || v > 1.0) {
    return Outcome::stop(cmd.entry->name + ": " + number_text(v) + " is outside " +
                         std::to_string(kLow) + " .. 1");
  }
  Driving* d = ctx.world().find_service<Driving>();
  if (!d) return Outcome::failed(kNoDriving);
  (d->*set)(static_cast<float>(v));
  return Outcome::done();
}

Outcome run_input_indicator(RunContext& ctx, const Command& cmd) {
  Driving* d = ctx.world().find_service<Driving>();
  if (!d) return Outcome::failed(kNoDriving);
  const std::string& w = cmd.arg(0).text();
  // The command's shape admits four words, so the last branch stands for "off".
  d->set_indicator(w == "left"    ? Indicator::kLeft
                   : w == "right" ? Indicator::kRight
                   : w == "all"   ? Indicator::kAll
                                  : Indicator::kOff);
  return Outcome::done();
}

Outcome run_place_car(RunContext& ctx, const Command& cmd) {
  std::string got;
  // The marker is resolved before the car, so when both are missing the failure names the marker.
  // Nothing has moved by the time either lookup fails.
  Object* marker = find_object(ctx, *cmd.arg(0).ref, got);
  if (!marker) return Outcome::failed(got);
  Object* car = player_car(ctx, got);
  if (!car) return Outcome::failed(got);
  // A car with a controller is moved by the controller alone; the steps below are for a car found
  // by its alias that has none.
  if (VehicleController* v = car->get_component<VehicleController>()) {
    v->place(marker->position(), marker->rotation());
    return Outcome::done();
  }
  car->set_position(marker->position());
  car->set_rotation(marker->rotation());
  // Without this the body would keep its old speed and spin and drift off the marker on the next
  // frames. A car without a Rigidbody has only its position and rotation set.
  if (Rigidbody* rb = car->get_component<Rigidbody>()) {
    rb->set_velocity(glm::vec3(0.0f));
    rb->set_angular_velocity(0.0f);
  }
  return Outcome::done();
}

Outcome run_autopilot(RunContext& ctx, const Command& cmd) {
  Driving* d = ctx.world().find_service<Driving>();
  if (!d) return Outcome::failed(kNoDriving);
  // Any word other than "on" switches the autopilot off, and the shape leaves only "off" for that.
  // A refusal by Driving becomes a failed command here.
  if (!d->set_autopilot(cmd.arg(0).text() == "on")) {
    return Outcome::failed("no object tagged \"Route\" is active");
  }
  return Outcome::done();
}

Check check_scheme(RunContext& ctx, const Command& cmd) {
  const Driving* d = ctx.world().find_service<Driving>();
  if (!d) return Check::fail(kNoDriving);
  // The current scheme number is passed along as the found value, so a failure shows what the game
  // had instead.
  return Check::is(d->control_scheme() == cmd.arg(0).integer, std::to_string(d->control_scheme()));
}

Check check_kinematic(RunContext& ctx, const Command& cmd) {
  std::string got;
  // find_on_object fills `got` with the reason when it returns null, and that becomes the failure
  // text.
  const Rigidbody* rb = find_on_object<Rigidbody>(ctx, *cmd.arg(0).ref, got);
  if (!rb) return Check::fail(got);
  return Check::is(rb->kinematic == cmd.arg(1).flag, bool_text(rb->kinematic));
}

// The turn between two rotations, in degrees, worked in double: a float acos near 1 cannot
// tell 0.01 degree from nothing.
double degrees_between(const glm::quat& a, const glm::quat& b) {
  // The rotation that leads from a to b. Both are widened before the product, so that it is not
  // rounded to float.
  const glm::dquat d = glm::conjugate(glm::dquat(a)) * glm::dquat(b);
  // For a unit quaternion this length is the sine of half the turn, and |d.w| is its cosine.
  const double axis = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A turn of 0.01 degree has a half angle of about 8.7e-5 rad: its cosine is only 3.8e-9 below 1,
  // finer than a float can hold there, but its sine is 8.7e-5 and easily measured. The absolute
  // value is needed because q and -q are the same rotation; it keeps the result within 0 .. 180.
  return 2.0 * std::atan2(axis, std::abs(d.w)) * 180.0 / 3.14159265358979323846;
}

Check check_pose(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  Object* want = find_object(ctx, *cmd.arg(1).ref, got);
  if (!want) return Check::fail(got);
  // Widened before the subtraction, so that the difference is not rounded to float before it is
  // held against a millimetre.
  const glm::dvec3 off = glm::dvec3(o->position()) - glm::dvec3(want->position());
  const double distance = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
  const double turn = degrees_between(o->rotation(), want->rotation());
  const glm::vec3 p = o->position();
  // Both limits are inclusive and both must hold. The text gives the object's own position and
  // then how far off it is, so a failure shows which of the two limits was missed.
  return Check::is(distance <= kPoseDistance && turn <= kPoseDegrees,
                   "(" + number_text(p.x) + ", " + number_text(p.y) + ", " + number_text(p.z) +
                       "), " + number_text(distance) + " m and " + number_text(turn) +
                       " degrees away");
}

// Whether a solid collider of the object, or of an object below it, is inside the volume.
bool inside(const PhysicsScene& physics, const Object& o, ObjectRef volume) {
  // The object itself is tried first, then its children depth first; the first overlap ends the
  // search.
  if (physics.overlaps(volume, o.ref())) return true;
  for (const ObjectRef& child : o.children()) {
    // A child reference can resolve to null, so it is tested before the recursion.
    if (const Object* c = child.get(); c && inside(physics, *c, volume)) return true;
  }
  return false;
}

Check check_inside(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  Object* volume = find_object(ctx, *cmd.arg(1).ref, got);
  if (!volume) return Check::fail(got);
  const PhysicsScene* physics = ctx.world().find_service<PhysicsScene>();
  if (!physics) return Check::fail("no physics in this game");
  bool has_trigger = false;
  // Only components on the volume object itself count, not those of its children, and the box must
  // be both alive and a trigger.
  for (const auto& c : volume->components()) {
    const auto* box = dynamic_cast<const BoxCollider*>(c.get());
    has_trigger = has_trigger || (box && box->alive() && box->is_trigger());
  }
  // This fails whichever flag the script expects. Otherwise `inside REF VOLUME false` could pass
  // just because the wrong object was named as the volume.
  if (!has_trigger) return Check::fail("object " + volume->path() + " has no trigger collider");
  const bool actual = inside(*physics, *o, volume->ref());
  return Check::is(actual == cmd.arg(2).flag, bool_text(actual));
}

}  // namespace

std::vector<CommandSpec> vehicle_commands() {
  // The second template argument is the lower limit: throttle and steer run from -1 to 1,
  // handbrake and brake from 0 to 1. The shape strings fix the order and kind of the arguments the
  // functions above read by index, so a shape and its function must change together.
  return {
      {.name = "input throttle", .shape = "V", .run = run_input<&Driving::set_throttle, -1>},
      {.name = "input steer", .shape = "V", .run = run_input<&Driving::set_steer, -1>},
      {.name = "input handbrake", .shape = "V", .run = run_input<&Driving::set_handbrake, 0>},
      {.name = "input brake", .shape = "V", .run = run_input<&Driving::hold_brake, 0>},
      {.name = "input indicator", .shape = "off|left|right|all", .run = run_input_indicator},
      {.name = "place car at", .shape = "REF", .run = run_place_car},
      {.name = "autopilot", .shape = "on|off", .run = run_autopilot},
      expectation("scheme", "N", check_scheme),
      expectation("kinematic", "REF true|false", check_kinematic),
      expectation("pose", "REF REF2", check_pose),
      expectation("inside", "REF VOLUME true|false", check_inside),
  };
}

}  // namespace lp
