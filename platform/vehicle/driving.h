// Driving: the player at the wheel. One per World, as a service:
//
//   lp::Driving& driving = world().service<lp::Driving>();
//   driving.set_control_scheme(2);                    // the steering-wheel layout
//   if (driving.indicator() == lp::Indicator::kLeft)  // of the active player vehicle
//   if (driving.brake_input() == 1.0f)                // the brake button held fully
//
// It knows the active player vehicle (the VehicleController with `player` set that was
// enabled last and still is), the on-screen controls, the driving camera, and the player's
// input, and composes what the player vehicle drives by in each of its physics steps:
//   throttle   held value (keyboard, game controller, automation) + throttle/reverse buttons
//   steer      held value + left/right buttons or the steering wheel
//   handbrake  the larger of the held value and the handbrake button (handbrake_input())
//   brake      the brake button's input: it climbs 2.0 a second while the button (or the brake
//              key) is held and reaches exactly 1.0, and falls 4.0 a second once let go; a held
//              value (automation) stands for it while it is larger
// These move in the physics steps of the active player vehicle (the brake button's input
// too), so the same inputs under the fixed clock drive the same way. The autopilot, while on,
// sets the held throttle and steer itself every step; a brake input above 0 wins over its
// throttle. The control scheme stays until changed, across scene loads.
//
// Hold-free driving (the player's setting, off until the game sets it): a press of a pedal -
// throttle, reverse or brake, by key, controller or on screen (press_pedal) - puts it down until
// the next press of it or of another pedal, and letting go does nothing; steering and the
// handbrake keep their hold. A pedal down drives as the pedal's button held.
//
// The gate: the car takes the player's input (held values, buttons, wheel, indicators, the
// autopilot's driving) only while on-screen driving controls are shown, that is while a
// VehicleControls is enabled. While none is, every setter below is ignored and the car gets
// no input; when the last one goes away everything held is let go, so nothing given while the
// controls were away is replayed when they come back. The indicator is a switch, not a held
// control: it stays as it was set through a closed gate (a pause) and goes off when the active
// player vehicle changes (another level's car). The autopilot stays on through the gate and
// drives again once controls are shown.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/indicator.h"

namespace lp {

// The tag of a level's route: its children are the autopilot's waypoints, in order.
inline constexpr std::string_view kRouteTag = "Route";

// What the player holds and has switched, as it stands between two frames: the held values,
// the buttons held down, the wheel, the indicator, the autopilot, the view and the scheme. A
// recording keeps it whenever something outside the frames changed it, and playing back puts
// it back before the same frame, so that the car drives the same way.
struct DriverControls {
  float throttle = 0.0f;
  float steer = 0.0f;
  float handbrake = 0.0f;
  float held_brake = 0.0f;
  bool brake_key = false;
  Indicator indicator = Indicator::kOff;
  bool autopilot = false;
  bool top_view = false;
  int scheme = 0;
  std::uint32_t buttons = 0;  // bit i: the i-th drive button registered is held down
  float wheel_angle = 0.0f;   // degrees, of the wheel registered first
  bool wheel_held = false;

  bool operator==(const DriverControls&) const = default;
};

class DriveButton;
class DrivingCamera;
class Registry;
class SteeringWheel;
class VehicleControls;
class VehicleController;
class World;

class Driving {
 public:
  // The on-screen layouts the game switches between.
  static constexpr int kTouchButtons = 0;
  static constexpr int kSteeringWheel = 2;
  // The brake button's input, per second held and per second let go.
  static constexpr float kBrakeRise = 2.0f;
  static constexpr float kBrakeFall = 4.0f;

  explicit Driving(World& world);
  Driving(const Driving&) = delete;
  Driving& operator=(const Driving&) = delete;
  ~Driving();

  // --- Control scheme: shows that layout of every VehicleControls at once. Another value than
  // 0 or 2 is refused with one error line and changes nothing. It holds for the whole run.
  bool set_control_scheme(int scheme);
  int control_scheme() const { return scheme_; }

  // --- The driving camera's view: behind the car (the chase view) or high above it, looking
  // down on the car and where it is going (the top view). It holds for the whole run.
  void toggle_view() { top_view_ = !top_view_; }
  bool top_view() const { return top_view_; }

  // --- What the player drives and sees.
  VehicleController* find_vehicle() const;  // nullptr while there is none
  VehicleController& vehicle() const;       // raises a Fault while there is none
  ObjectRef camera() const;                 // the DrivingCamera's object enabled last
  ObjectRef controls() const;               // the VehicleControls' object enabled last
  // The gate: a VehicleControls is enabled, so the player's input reaches the car.
  bool controls_shown() const;

  // --- Hold-free driving; it holds for the whole run. Off lifts a pedal that is down.
  enum class Pedal { kNone, kThrottle, kReverse, kBrake };
  void set_hold_free(bool on);
  bool hold_free() const { return hold_free_; }
  // A press of a pedal: it goes down, or up when it was down already; any other goes up.
  void press_pedal(Pedal pedal);
  Pedal pedal_down() const { return pedal_down_; }

  // --- The player's input, held until changed.
  void set_throttle(float value);   // -1 .. 1
  void set_steer(float value);      // -1 left .. 1 right
  void set_handbrake(float value);  // 0 .. 1
  // Holding the brake as the brake button is held (the brake key): the input climbs.
  void press_brake(bool pressed);
  // The brake button's input held at `value` (0 .. 1) whatever the button does; 0 lets go.
  void hold_brake(float value);
  void set_indicator(Indicator state);
  // The indicator buttons: a second press of the same one switches it off.
  void toggle_indicator(Indicator state);

  // The indicator state of the active player vehicle; raises a Fault while there is none.
  Indicator indicator() const;
  // The on-screen brake button's input, 0 .. 1.
  float brake_input() const;
  // Whether the brake is pressed as the brake key presses it (press_brake).
  bool brake_pressed() const { return brake_key_; }
  // The handbrake as the player vehicle last drove by it: the held value or the button, 0 .. 1.
  float handbrake_input() const { return std::max(handbrake_, touch_handbrake_); }
  // Whether the indicator lamps are lit now (the state is not off): they blink at
  // kIndicatorBlinkHz, half the period lit, lit first from the moment the state changed.
  static constexpr double kIndicatorBlinkHz = 1.5;
  bool indicator_lit() const;
  float held_throttle() const { return throttle_; }
  float held_steer() const { return steer_; }
  float held_handbrake() const { return handbrake_; }

  // --- Autopilot: drives the player vehicle along the children, in order, of the first object
  // tagged "Route" active in the hierarchy. On fails with one error line while there is no
  // such object. A route that goes away (a scene load) is looked for again, and the car joins
  // the new one. Off lets go of throttle and steer.
  bool set_autopilot(bool on);
  bool autopilot_on() const { return autopilot_on_; }
  const Autopilot& autopilot() const { return autopilot_; }

  // --- Recording and playing back (see DriverControls).
  DriverControls controls_state() const;
  // Puts everything back as it was, past the gate: what was held was held through it.
  void restore_controls(const DriverControls& state);

  // --- For the package's components.
  void add(VehicleController& vehicle);
  void remove(VehicleController& vehicle);
  void add(VehicleControls& controls);
  void remove(VehicleControls& controls);
  void add(DriveButton& button);
  void remove(DriveButton& button);
  void add(SteeringWheel& wheel);
  void remove(SteeringWheel& wheel);
  void add(DrivingCamera& camera);
  void remove(DrivingCamera& camera);
  // One physics step of the player vehicle: what it drives by, from its pose and velocity.
  DriveInput player_step(VehicleController& vehicle, const PlaneTransform& pose,
                         PlaneVector velocity, bool frozen, float dt);

 private:
  bool find_route();
  void let_go();
  void switch_vehicle(const VehicleController* before);

  World& world_;
  int scheme_ = kTouchButtons;
  bool top_view_ = false;
  float throttle_ = 0.0f;
  float steer_ = 0.0f;
  float handbrake_ = 0.0f;
  float touch_handbrake_ = 0.0f;  // the handbrake button in the last player step
  float held_brake_ = 0.0f;
  float brake_ramp_ = 0.0f;
  bool brake_key_ = false;
  bool hold_free_ = false;
  Pedal pedal_down_ = Pedal::kNone;
  Indicator indicator_ = Indicator::kOff;
  Ticks indicator_since_ = 0;  // game time of the last change of state

  bool autopilot_on_ = false;
  Autopilot autopilot_;
  ObjectRef route_;
  Ref<VehicleController> route_vehicle_;  // the car the route was joined with
  float autopilot_brake_ = 0.0f;

  std::vector<Ref<VehicleController>> vehicles_;  // the last is the active one
  std::vector<Ref<VehicleControls>> controls_;
  std::vector<Ref<DriveButton>> buttons_;
  std::vector<Ref<SteeringWheel>> wheels_;
  std::vector<Ref<DrivingCamera>> cameras_;
};

// Gives `world` its Driving service; call once, beside install_physics().
Driving& install_driving(World& world);

// Adds VehicleController, VehicleControls, DriveButton, SteeringWheel, DrivingCamera,
// IndicatorLamps, EngineNote, DrivingSounds and CarLook.
void register_vehicle(Registry& registry);

}  // namespace lp
