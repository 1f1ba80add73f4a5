/*
 * Gathers everything that can drive the player's car (setter calls, on-screen buttons and wheels,
 * the autopilot) and merges it into one DriveInput for each physics step. Vehicles, controls,
 * buttons, wheels and cameras are kept in lists of checked references, where the live entry
 * enabled last is the current vehicle, controls or camera. Shown controls act as a gate: without
 * them the held inputs are at rest, setters are ignored and player_step returns an empty input.
 * player_step also advances state (button presses, wheel springs, the brake ramp, the autopilot),
 * so it must run once per step.
 */
#include "platform/vehicle/driving.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/vehicle/car_look.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/driving_sounds.h"
#include "platform/vehicle/engine_note.h"
#include "platform/vehicle/indicator_lamps.h"
#include "platform/vehicle/speed_readout.h"
#include "platform/vehicle/src/self_ref.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace lp {
namespace {

float within(float v, float lo, float hi) {
  // NaN is caught first because std::clamp would pass it through, and it would then stay in the
  // car's input.
  return std::isnan(v) ? 0.0f : std::clamp(v, lo, hi);
}

// Registration lists: a component is in its list once, at the end once it was enabled last.
template <class T>
void add_to(std::vector<Ref<T>>& list, T& item) {
  // Dropping the item's own entry first is what moves a re-enabled component to the end and keeps
  // it from being listed twice. A component its object does not hold gets no self_ref and stays
  // unlisted.
  std::erase_if(list, [&](const Ref<T>& r) { return r.get() == nullptr || r.get() == &item; });
  if (auto self = self_ref(item)) list.push_back(self);
}

template <class T>
void remove_from(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return r.get() == nullptr || r.get() == &item; });
}

template <class T>
T* last_of(const std::vector<Ref<T>>& list) {
  // Searched from the back, past expired entries: with A, B and an expired C in the list, B is the
  // current one.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (T* p = it->get()) return p;
  }
  return nullptr;
}

}  // namespace

Driving::Driving(World& world) : world_(world) {}
Driving::~Driving() = default;

Driving& install_driving(World& world) {
  assert(world.find_service<Driving>() == nullptr && "driving installed twice");
  auto driving = std::make_shared<Driving>(world);
  // The world has to share ownership here, since the local pointer ends with this function and the
  // returned reference would dangle.
  world.add_service(driving);
  return *driving;
}

void register_vehicle(Registry& registry) {
  registry.add<VehicleController>();
  registry.add<VehicleControls>();
  registry.add<DriveButton>();
  registry.add<SteeringWheel>();
  registry.add<DrivingCamera>();
  registry.add<IndicatorLamps>();
  registry.add<EngineNote>();
  registry.add<DrivingSounds>();
  registry.add<SpeedReadout>();
  registry.add<CarLook>();
  registry.add_tags(std::array{kRouteTag});
}

bool Driving::set_control_scheme(int scheme) {
  if (scheme != kTouchButtons && scheme != kSteeringWheel) {
    world_.log().error("Driving: control scheme " + std::to_string(scheme) +
                       " does not exist; it stays " + std::to_string(scheme_) +
                       " (0 touch buttons, 2 steering wheel)");
    return false;
  }
  scheme_ = scheme;
  // Copied: showing a layout may enable or disable components that register here.
  const auto controls = controls_;
  // Each registered set of controls is told, not only the current one, so that an older one is in
  // the right layout if it becomes current again.
  for (const auto& c : controls) {
    if (VehicleControls* p = c.get()) p->show_scheme(scheme_);
  }
  return true;
}

VehicleController* Driving::find_vehicle() const {
  return last_of(vehicles_);
}

VehicleController& Driving::vehicle() const {
  VehicleController* v = find_vehicle();
  if (v == nullptr) raise_fault("no active player vehicle");
  return *v;
}

ObjectRef Driving::camera() const {
  DrivingCamera* c = last_of(cameras_);
  return c != nullptr ? c->object() : ObjectRef{};
}

ObjectRef Driving::controls() const {
  VehicleControls* c = last_of(controls_);
  return c != nullptr ? c->object() : ObjectRef{};
}

bool Driving::controls_shown() const {
  return last_of(controls_) != nullptr;
}

// Input given while no controls are shown is dropped: everything is at rest then (let_go).
void Driving::set_throttle(float value) {
  if (controls_shown()) throttle_ = within(value, -1.0f, 1.0f);
}
void Driving::set_steer(float value) {
  if (controls_shown()) steer_ = within(value, -1.0f, 1.0f);
}
void Driving::set_handbrake(float value) {
  if (controls_shown()) handbrake_ = within(value, 0.0f, 1.0f);
}
void Driving::hold_brake(float value) {
  if (controls_shown()) held_brake_ = within(value, 0.0f, 1.0f);
}
// The key is just on or off, so it sets the direction in which player_step moves brake_ramp_; a
// value from hold_brake counts in full at once.
void Driving::press_brake(bool pressed) {
  if (controls_shown()) brake_key_ = pressed;
}
void Driving::set_hold_free(bool on) {
  hold_free_ = on;
  // A latched pedal would otherwise go on driving the car, as press_pedal can no longer release it
  // once hold-free is off.
  if (!on) pedal_down_ = Pedal::kNone;
}
void Driving::press_pedal(Pedal pedal) {
  // Pressing the latched pedal again releases it, and another pedal replaces it: throttle then
  // brake leaves the brake on, a second brake press leaves none.
  if (hold_free_ && controls_shown()) pedal_down_ = pedal_down_ == pedal ? Pedal::kNone : pedal;
}
void Driving::set_indicator(Indicator state) {
  if (!controls_shown()) return;
  // The blink restarts only on a real change, so setting the same state repeatedly does not hold
  // the lamp in its first, lit half.
  if (state != indicator_) indicator_since_ = world_.time().since_start_scaled;
  indicator_ = state;
}

void Driving::toggle_indicator(Indicator state) {
  set_indicator(indicator_ == state ? Indicator::kOff : state);
}

// The indicator is a switch, not a held control: it stays through a closed gate (a pause).
void Driving::let_go() {
  // autopilot_on_ and the route are left alone, so the autopilot carries on when controls are
  // shown again.
  throttle_ = steer_ = handbrake_ = held_brake_ = brake_ramp_ = autopilot_brake_ = 0.0f;
  brake_key_ = false;
  pedal_down_ = Pedal::kNone;
}

// Another car (a new level, the last one gone) starts with its indicator off.
void Driving::switch_vehicle(const VehicleController* before) {
  // Compares the current car before and after the list changed, so adding or removing one that is
  // not current leaves the indicator as it is.
  if (find_vehicle() != before) indicator_ = Indicator::kOff;
}

bool Driving::indicator_lit() const {
  if (indicator_ == Indicator::kOff) return false;
  const Ticks period = to_ticks(1.0 / kIndicatorBlinkHz);
  const Ticks since = world_.time().since_start_scaled - indicator_since_;
  // Lit in the first half of each period, so the lamp comes on the moment it is switched. With a
  // period of 600 ticks, 250 is lit, 350 dark and 650 lit again.
  return since % period < period / 2;
}

Indicator Driving::indicator() const {
  vehicle();  // faults without one
  return indicator_;
}

float Driving::brake_input() const {
  // The stronger brake wins and they do not add up. The autopilot's own brake is left out because
  // player_step uses this value to decide whether to cut the autopilot's throttle.
  return std::max(held_brake_, brake_ramp_);
}

DriverControls Driving::controls_state() const {
  DriverControls c;
  c.throttle = throttle_;
  c.steer = steer_;
  c.handbrake = handbrake_;
  c.held_brake = held_brake_;
  c.brake_key = brake_key_;
  c.indicator = indicator_;
  c.autopilot = autopilot_on_;
  c.top_view = top_view_;
  c.scheme = scheme_;
  // Each bit stands for a position in buttons_, and expired entries use one up too. With only the
  // second button pressed, the mask is 2. restore_controls counts the same way, so both need the
  // same list order.
  std::uint32_t bit = 1;
  for (const auto& ref : buttons_) {
    if (const DriveButton* b = ref.get(); b != nullptr && b->pressed) c.buttons |= bit;
    bit <<= 1;
    if (bit == 0) break;  // more than 32 buttons: the rest are never held by a player
  }
  for (const auto& ref : wheels_) {
    if (const SteeringWheel* w = ref.get()) {
      c.wheel_angle = w->angle;
      c.wheel_held = w->held;
      break;
    }
  }
  return c;
}

// Writes the fields directly instead of through the setters, so a snapshot is taken in even while
// no controls are shown, and its values are not clamped again.
void Driving::restore_controls(const DriverControls& c) {
  throttle_ = c.throttle;
  steer_ = c.steer;
  handbrake_ = c.handbrake;
  held_brake_ = c.held_brake;
  brake_key_ = c.brake_key;
  if (c.indicator != indicator_) indicator_since_ = world_.time().since_start_scaled;
  indicator_ = c.indicator;
  if (c.autopilot != autopilot_on_) {
    autopilot_on_ = c.autopilot;
    // Joined at the next step, as after a scene load; off, as set_autopilot(false) leaves it.
    route_ = {};
    route_vehicle_ = {};
    autopilot_brake_ = 0.0f;
  }
  top_view_ = c.top_view;
  // Comes before the buttons are restored, because a layout change may enable or disable
  // components and so shift the positions the bits refer to.
  if (c.scheme != scheme_) set_control_scheme(c.scheme);
  std::uint32_t bit = 1;
  for (const auto& ref : buttons_) {
    if (DriveButton* b = ref.get()) b->pressed = (c.buttons & bit) != 0;
    bit <<= 1;
    if (bit == 0) break;
  }
  for (const auto& ref : wheels_) {
    if (SteeringWheel* w = ref.get()) {
      w->angle = c.wheel_angle;
      w->held = c.wheel_held;
      break;
    }
  }
}

bool Driving::find_route() {
  route_ = world_.find_with_tag(kRouteTag);
  if (!route_) return false;
  std::vector<PlaneVector> points;
  for (const ObjectRef& child : route_->children()) {
    const glm::vec3 p = child->position();
    // The children's order is the order of the route, and height is dropped: a child at (3, 1, 8)
    // becomes the point (3, 8). A route object without children still counts as found.
    points.push_back({p.x, p.z});
  }
  autopilot_.set_route(std::move(points));
  autopilot_brake_ = 0.0f;
  return true;
}

bool Driving::set_autopilot(bool on) {
  if (!on) {
    autopilot_on_ = false;
    route_ = {};
    // The autopilot writes its commands into the same throttle and steer fields the setters use,
    // so its last command would stay in force if they were not cleared.
    throttle_ = steer_ = autopilot_brake_ = 0.0f;
    return true;
  }
  if (!find_route()) {
    world_.log().error("Driving: no object tagged \"Route\" is active; the autopilot stays off");
    return false;
  }
  autopilot_on_ = true;
  // With no car bound to the route, the next player_step reads the route afresh and binds the car
  // driven then.
  route_vehicle_ = {};
  return true;
}

void Driving::add(VehicleController& vehicle) {
  // Must be read before the list changes, or switch_vehicle would have nothing to compare with.
  const VehicleController* before = find_vehicle();
  add_to(vehicles_, vehicle);
  switch_vehicle(before);
}
void Driving::remove(VehicleController& vehicle) {
  const VehicleController* before = find_vehicle();
  remove_from(vehicles_, vehicle);
  switch_vehicle(before);
}
void Driving::add(VehicleControls& controls) {
  // Opening the gate starts from rest, also after controls that went without saying so.
  if (!controls_shown()) let_go();
  add_to(controls_, controls);
}
void Driving::remove(VehicleControls& controls) {
  remove_from(controls_, controls);
  // Only the last controls to go close the gate; while others remain, held inputs carry on.
  if (!controls_shown()) let_go();
}
void Driving::add(DriveButton& button) {
  add_to(buttons_, button);
}
void Driving::remove(DriveButton& button) {
  remove_from(buttons_, button);
}
void Driving::add(SteeringWheel& wheel) {
  add_to(wheels_, wheel);
}
void Driving::remove(SteeringWheel& wheel) {
  remove_from(wheels_, wheel);
}
void Driving::add(DrivingCamera& camera) {
  add_to(cameras_, camera);
}
void Driving::remove(DrivingCamera& camera) {
  remove_from(cameras_, camera);
}

DriveInput Driving::player_step(VehicleController& vehicle, const PlaneTransform& pose,
                                PlaneVector velocity, bool frozen, float dt) {
  // Behind the gate the car gets nothing, and the autopilot waits as it does for a frozen car.
  if (!controls_shown()) return {};
  // The on-screen controls that are up (the hidden layout's have let go).
  float touch_throttle = 0.0f;
  float touch_steer = 0.0f;
  float touch_handbrake = 0.0f;
  bool touch_brake = false;
  for (const auto& ref : buttons_) {
    DriveButton* b = ref.get();
    if (b == nullptr) continue;
    const DriveButton::Action action = b->parsed();
    const bool pedal = action == DriveButton::Action::kThrottle ||
                       action == DriveButton::Action::kReverse ||
                       action == DriveButton::Action::kBrake;
    // Read ahead of the branches so that each live button has its presses taken in every mode, not
    // only in hold-free driving.
    const int presses = b->take_presses();
    if (pedal && hold_free_) {
      const Pedal p = action == DriveButton::Action::kThrottle  ? Pedal::kThrottle
                      : action == DriveButton::Action::kReverse ? Pedal::kReverse
                                                                : Pedal::kBrake;
      // Each press toggles the latch, so the count matters: two presses within one step cancel
      // out.
      for (int i = 0; i < presses; ++i) press_pedal(p);
      continue;
    }
    if (!b->pressed) continue;
    switch (action) {
      case DriveButton::Action::kThrottle:
        // Opposite buttons cancel, as throttle and reverse together give 0; a sum beyond full is
        // clamped at the end.
        touch_throttle += 1.0f;
        break;
      case DriveButton::Action::kReverse:
        touch_throttle -= 1.0f;
        break;
      case DriveButton::Action::kBrake:
        touch_brake = true;
        break;
      case DriveButton::Action::kHandbrake:
        touch_handbrake = 1.0f;
        break;
      case DriveButton::Action::kLeft:
        touch_steer -= 1.0f;
        break;
      case DriveButton::Action::kRight:
        touch_steer += 1.0f;
        break;
      case DriveButton::Action::kNone:
        break;
    }
  }
  switch (pedal_down_) {
    case Pedal::kThrottle:
      touch_throttle += 1.0f;
      break;
    case Pedal::kReverse:
      touch_throttle -= 1.0f;
      break;
    case Pedal::kBrake:
      touch_brake = true;
      break;
    case Pedal::kNone:
      break;
  }
  for (const auto& ref : wheels_) {
    if (SteeringWheel* w = ref.get()) {
      // Sprung back before it is read, so that the steering uses this step's angle.
      w->spring_back(dt);
      touch_steer += w->steer();
    }
  }

  // The brake button's input moves towards held or let go; the clamp makes it land on 1.0.
  if (touch_brake || brake_key_) {
    brake_ramp_ = std::min(1.0f, brake_ramp_ + kBrakeRise * dt);
  } else {
    brake_ramp_ = std::max(0.0f, brake_ramp_ - kBrakeFall * dt);
  }
  const float brake = brake_input();
  touch_handbrake_ = touch_handbrake;

  if (autopilot_on_) {
    if (!route_) {
      // The route went with its scene: join the next one there is.
      if (find_route()) route_vehicle_ = {};
    }
    // A different car, or none bound yet, starts the route anew. find_route may also come back
    // empty, hence the second check of route_ below.
    if (route_ && route_vehicle_.get() != &vehicle) {
      find_route();
      if (auto self = self_ref(vehicle)) route_vehicle_ = self;
    }
    if (!route_) {
      throttle_ = steer_ = autopilot_brake_ = 0.0f;
    } else if (!frozen) {
      // A frozen car is not stuck: the autopilot waits with it.
      const AutopilotCommand cmd = autopilot_.step(pose, velocity, vehicle.settings(), dt);
      // Braking by the player takes the autopilot's throttle away but leaves it steering.
      throttle_ = brake > 0.0f ? 0.0f : cmd.throttle;
      steer_ = cmd.steer;
      autopilot_brake_ = cmd.brake;
    }
  }

  DriveInput in;
  // Setter and on-screen values add up before the clamp: 0.5 set plus a held throttle button makes
  // 1.5, which becomes 1. Brakes take the larger value instead, so a weak one never softens a
  // strong one.
  in.throttle = within(throttle_ + touch_throttle, -1.0f, 1.0f);
  in.steer = within(steer_ + touch_steer, -1.0f, 1.0f);
  in.brake = std::max(brake, autopilot_brake_);
  in.handbrake = std::max(handbrake_, touch_handbrake);
  return in;
}

}  // namespace lp
