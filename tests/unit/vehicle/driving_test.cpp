// The package in a World: the car component over the engine's physics, the Driving service,
// the on-screen controls and the driving camera.
#include "platform/vehicle/driving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "platform/engine/fault.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_look.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/driving_camera.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace lp {
namespace {

// Drives cars in a World one fixed physics step at a time and checks what the player, the scene
// and the log would show. A test builds a car and perhaps controls or a route, gives input through
// driving_ or by setting fields on the on-screen controls, runs steps, then reads back the car's
// pose, its controller's input or the logged errors. Input reaches a car while controls are shown,
// so the fixture shows a bare set from the start. Input stays held between steps until the test
// changes it.
class DrivingTest : public ::testing::Test {
 protected:
  // The component types are registered before the World is used, and physics and driving are
  // installed before the first object gets a component. show_controls comes last because it adds a
  // VehicleControls, which needs both.
  DrivingTest() {
    register_physics(registry_);
    register_vehicle(registry_);
    world_ = std::make_unique<World>(registry_, log_);
    install_physics(*world_);
    driving_ = &install_driving(*world_);
    shown_ = show_controls(*world_);
  }

  // On-screen controls with no layouts, shown: the gate is open, input reaches the car.
  static ObjectRef show_controls(World& world) {
    // Static, so that SameInputsSameDrive can open the gate in Worlds of its own. The component
    // goes on while the object is inactive, so activating it is what shows the controls.
    ObjectRef shown = world.create_object("ShownControls");
    shown->set_active(false);
    shown->add_component<VehicleControls>();
    shown->set_active(true);
    return shown;
  }

  // A 1.8 m x 4.2 m car at `at`, facing +Z unless turned.
  ObjectRef make_car(const std::string& name = "Car", glm::vec3 at = {0, 0.5f, 0}) {
    ObjectRef car = world_->create_object(name);
    car->set_position(at);
    car->add_component<Rigidbody>();
    car->add_component<BoxCollider>().set_size({1.8f, 1.5f, 4.2f});
    car->add_component<VehicleController>();
    return car;
  }

  // Controls with one layout per scheme; each layout holds the buttons the test asks for.
  // Built inactive and then shown, as a scene brings them: fields first, then enabling.
  ObjectRef make_controls() {
    ObjectRef root = world_->create_object("Controls");
    root->set_active(false);
    ObjectRef buttons = world_->create_object("Buttons", root);
    ObjectRef wheel = world_->create_object("Wheel", root);
    auto& controls = root->add_component<VehicleControls>();
    controls.touchButtons = buttons;
    controls.steeringWheel = wheel;
    // Each object is named after its action, which is what lets button("Controls/Buttons/brake")
    // find it by path.
    for (const char* action : {"throttle", "reverse", "brake", "handbrake", "left", "right"}) {
      world_->create_object(action, buttons)->add_component<DriveButton>().action = action;
    }
    // This layout has two pedals and no steering buttons. Its wheel object is
    // "Controls/Wheel/wheel": the capital W is the layout, the small one the control.
    world_->create_object("throttle", wheel)->add_component<DriveButton>().action = "throttle";
    world_->create_object("brake", wheel)->add_component<DriveButton>().action = "brake";
    world_->create_object("wheel", wheel)->add_component<SteeringWheel>();
    root->set_active(true);
    return root;
  }

  // The path has to name an object with a DriveButton, since neither lookup is checked before it
  // is dereferenced. AHiddenBrakeButtonLetsGo asks for a button under an inactive root, so the
  // lookup must find inactive objects too.
  DriveButton& button(const std::string& path) {
    return *world_->find_path(path)->get_component<DriveButton>();
  }

  // Frames of exactly one fixed step each.
  void steps(int count) {
    for (int i = 0; i < count; ++i) world_->step_frame(kFixedStep);
  }
  // Rounds to the nearest step instead of cutting off, so a quotient that lands a hair below a
  // whole number does not lose a step. For example, 0.395 s is 19.75 steps and runs 20.
  void seconds(float s) { steps(static_cast<int>(std::lround(s / 0.02f))); }

  static VehicleController& controller(ObjectRef o) {
    return *o->get_component<VehicleController>();
  }
  static Rigidbody& body(ObjectRef o) { return *o->get_component<Rigidbody>(); }

  // Counts the error lines logged since the fixture was built, not since the last call. A test
  // that expects 1 after many steps therefore also checks that the message is not repeated on each
  // step.
  int errors() const {
    int n = 0;
    for (const LogLine& l : log_.lines()) n += l.level == LogLevel::kError ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so world_ goes before the log and the registry it was
  // built with. Keep these two above it.
  Registry registry_;
  Log log_;
  std::unique_ptr<World> world_;
  Driving* driving_ = nullptr;
  ObjectRef shown_;
};

TEST_F(DrivingTest, HeldInputDrivesTheActivePlayerVehicle) {
  ObjectRef car = make_car();
  EXPECT_EQ(driving_->find_vehicle(), &controller(car));
  driving_->set_throttle(1.0f);
  driving_->set_steer(1.0f);
  seconds(2.0f);
  EXPECT_GT(car->position().x, 1.0f);  // turned right, towards +X
  EXPECT_GT(car->position().z, 2.0f);
  // The test builds no ground; the car has to keep the height it was made at.
  EXPECT_FLOAT_EQ(car->position().y, 0.5f);
  EXPECT_GT(controller(car).speed(), 5.0f);
  EXPECT_EQ(errors(), 0);
}

// The wheels as drawn: the front pair turns with the steering, all four roll forwards while
// the car drives on and back while it reverses, about their axles.
TEST_F(DrivingTest, FrontWheelsSteerWithTheInputAndAllRollWithTheSpeed) {
  ObjectRef car = make_car();
  ObjectRef front = world_->create_object("WheelFL", car);
  ObjectRef rear = world_->create_object("WheelRL", car);
  auto& wheels = car->add_component<CarLook>();
  wheels.front = {front};
  wheels.rear = {rear};
  // The axle, which rolling leaves as it is: turned right, its outer end goes back (-Z).
  auto axle = [](ObjectRef w) { return w->local_rotation() * glm::vec3(1, 0, 0); };
  auto top = [](ObjectRef w) { return w->local_rotation() * glm::vec3(0, 1, 0); };
  driving_->set_throttle(1.0f);
  driving_->set_steer(1.0f);
  seconds(0.5f);
  // Turning the axle (1, 0, 0) by an angle a about Y gives z = -sin(a), so -0.2 asks for a little
  // over 11 degrees of steering after half a second. The rear axle must stay at 0, as it rolls but
  // does not steer.
  EXPECT_LT(axle(front).z, -0.2f);
  EXPECT_NEAR(axle(rear).z, 0.0f, 1e-5f);
  EXPECT_NEAR(-std::sin(controller(car).wheel_angle()), axle(front).z, 1e-4f);
  driving_->set_steer(0.0f);
  seconds(1.0f);
  EXPECT_NEAR(axle(front).z, 0.0f, 1e-3f);
  // Rolling forwards: the top of the wheel leans forwards, by the distance over the radius.
  const float before = wheels.roll();
  const float z0 = car->position().z;
  steps(1);
  // remainder brings the difference to within half a turn of zero, so the check holds even if the
  // roll angle wraps between the two readings: from 6.2 to 0.1 is -6.1, which becomes about +0.18.
  // It relies on a wheel turning less than half a turn in one step.
  const float step = std::remainder(wheels.roll() - before, glm::two_pi<float>());
  EXPECT_NEAR(step * wheels.radius, car->position().z - z0, 0.05f);
  EXPECT_GT(step, 0.0f);
  // Rolling by r about X takes the up vector to (0, cos r, sin r), so atan2(z, y) gives r back, up
  // to whole turns. The rear wheel is used because steering would mix into the front one's
  // rotation.
  EXPECT_NEAR(
      std::remainder(std::atan2(top(rear).z, top(rear).y) - wheels.roll(), glm::two_pi<float>()),
      0.0f, 1e-4f);
  // Reversing rolls them the other way.
  driving_->set_throttle(-1.0f);
  seconds(4.0f);
  // Full reverse throttle first has to stop the car, hence the four seconds. The test ends here if
  // the car is not backing yet, since the roll direction checked below would mean nothing.
  ASSERT_LT(controller(car).speed(), -0.5f);
  const float back = wheels.roll();
  steps(1);
  EXPECT_LT(std::remainder(wheels.roll() - back, glm::two_pi<float>()), 0.0f);
}

// The brake lamps glow while the car brakes (the brake, the handbrake, the throttle against
// the motion) and the reversing lamps while it backs.
TEST_F(DrivingTest, BrakeLampsGlowOnBrakingAndReversingLampsWhileBacking) {
  ObjectRef car = make_car();
  ObjectRef brake = world_->create_object("Brake", car);
  ObjectRef reverse = world_->create_object("Reverse", car);
  auto& lamps = car->add_component<CarLook>();
  lamps.brake = {brake};
  lamps.reversing = {reverse};
  // One stretch of a single drive: the inputs held, for how long, and which lamps must be lit at
  // its end.
  struct Step {
    const char* what;
    float throttle, handbrake;
    bool brake_held;
    float seconds;
    bool braking, backing;
  };
  // The rows run in order on the same car, and each starts at the speed the one before left, so
  // they cannot be shuffled. Reverse throttle for 0.1 s catches the car still rolling forwards,
  // which counts as braking; another 4 s of it covers the stop and the backing. The last row is
  // short as well, so the car is still moving back when the handbrake lights the brake lamps, and
  // both sets glow.
  const Step drive[] = {
      {"standing", 0, 0, false, 0.1f, false, false},
      {"driving on", 1, 0, false, 1.5f, false, false},
      {"braking", 0, 0, true, 0.2f, true, false},
      {"driving on again", 1, 0, false, 1.5f, false, false},
      {"throttle against the motion", -1, 0, false, 0.1f, true, false},
      {"backing", -1, 0, false, 4.0f, false, true},
      {"handbrake while backing", 0, 1, false, 0.1f, true, true},
  };
  // Each row sets all three inputs, so nothing held in an earlier row leaks into a later one.
  for (const Step& s : drive) {
    SCOPED_TRACE(s.what);
    driving_->set_throttle(s.throttle);
    driving_->set_handbrake(s.handbrake);
    driving_->press_brake(s.brake_held);
    seconds(s.seconds);
    EXPECT_EQ(brake->active_self(), s.braking);
    EXPECT_EQ(reverse->active_self(), s.backing);
  }
  // Frozen, it shows neither.
  body(car).kinematic = true;
  // The last row left both lamps lit and the handbrake still on, so their going dark comes from
  // the freeze, not from a change of input.
  steps(2);
  EXPECT_FALSE(brake->active_self());
  EXPECT_FALSE(reverse->active_self());
}

// Parked is enabled after the other two but is not a player car, so it must never be picked, even
// when it is the last one left. Hiding the active car hands over to the one enabled before it, and
// destroying that one takes effect without a step. With none left, find_vehicle returns null where
// vehicle throws.
TEST_F(DrivingTest, TheLastEnabledPlayerCarIsTheActiveOne) {
  ObjectRef first = make_car("First");
  ObjectRef second = make_car("Second", {10, 0.5f, 0});
  ObjectRef parked = world_->create_object("Parked");
  parked->set_active(false);
  parked->add_component<Rigidbody>();
  parked->add_component<VehicleController>().player = false;
  parked->set_active(true);
  EXPECT_EQ(driving_->find_vehicle(), &controller(second));
  second->set_active(false);
  EXPECT_EQ(driving_->find_vehicle(), &controller(first));
  world_->destroy(first);
  EXPECT_EQ(driving_->find_vehicle(), nullptr);
  EXPECT_THROW(driving_->vehicle(), Fault);
}

// Checks the ramp behind the brake button: it climbs on every step while held, ends at exactly 1
// in the time kBrakeRise gives, stays there, and falls to exactly 0.
TEST_F(DrivingTest, BrakeButtonInputRisesToExactlyOneAndFallsBack) {
  ObjectRef car = make_car();
  make_controls();
  DriveButton& brake = button("Controls/Buttons/brake");
  brake.pressed = true;
  float last = 0.0f;
  int steps_to_full = 0;
  // The limit of 100 steps, two seconds, makes a ramp that never reaches 1 fail the checks below
  // instead of hanging the test.
  while (driving_->brake_input() < 1.0f && steps_to_full < 100) {
    steps(1);
    ++steps_to_full;
    EXPECT_GT(driving_->brake_input(), last);  // rising while held
    last = driving_->brake_input();
  }
  EXPECT_EQ(driving_->brake_input(), 1.0f);  // exactly, not 0.99999994
  // kBrakeRise is a rate per second, so its inverse is the time to full. The ramp can end only on
  // a step, so the tolerance is one step and a little for rounding.
  EXPECT_NEAR(steps_to_full * 0.02f, 1.0f / Driving::kBrakeRise, 0.021f);
  seconds(1.0f);
  EXPECT_EQ(driving_->brake_input(), 1.0f);

  brake.pressed = false;
  steps(1);
  EXPECT_LT(driving_->brake_input(), 1.0f);
  // A full fall takes 1 / kBrakeFall seconds and one step of it has already run, so this leaves a
  // step to spare.
  seconds(1.0f / Driving::kBrakeFall);
  EXPECT_EQ(driving_->brake_input(), 0.0f);

  // The brake key does what the button does; a held value stands for either.
  driving_->press_brake(true);
  seconds(0.6f);
  EXPECT_EQ(driving_->brake_input(), 1.0f);
  driving_->press_brake(false);
  // A value just under full has to come through unchanged: whatever makes the ramp end at exactly
  // 1 must not pull 0.99 up with it.
  driving_->hold_brake(0.99f);
  seconds(1.0f);
  EXPECT_EQ(driving_->brake_input(), 0.99f);
  (void)car;
}

// Hold-free, a tap on an on-screen pedal - down and up between two physics
// steps - keeps it down until the next tap or another pedal's.
TEST_F(DrivingTest, HoldFreeOnScreenPedalsCountTapsNotHolds) {
  ObjectRef car = make_car();
  make_controls();
  driving_->set_hold_free(true);
  // Calls press() and clears the flag before any step runs, so no step sees the button down. The
  // tap has to be taken from the call itself; setting pressed directly, as other tests do, would
  // not stand for one.
  auto tap = [&](const char* path) {
    DriveButton& b = button(path);
    b.press();
    b.pressed = false;
  };
  tap("Controls/Buttons/throttle");
  seconds(1.0f);
  EXPECT_EQ(driving_->pedal_down(), Driving::Pedal::kThrottle);
  EXPECT_GT(controller(car).speed(), 2.0f) << "the tapped throttle drives";
  tap("Controls/Buttons/brake");
  seconds(0.6f);
  EXPECT_EQ(driving_->pedal_down(), Driving::Pedal::kBrake) << "the brake lifts the throttle";
  EXPECT_EQ(driving_->brake_input(), 1.0f) << "a brake put down climbs as one held";
  // A second tap on the pedal that is already down lifts it, where a tap on another pedal moves
  // the hold there.
  tap("Controls/Buttons/brake");
  steps(1);
  EXPECT_EQ(driving_->pedal_down(), Driving::Pedal::kNone);
  EXPECT_LT(driving_->brake_input(), 1.0f);

  driving_->set_hold_free(false);
  tap("Controls/Buttons/throttle");
  seconds(0.5f);
  EXPECT_EQ(driving_->pedal_down(), Driving::Pedal::kNone) << "held again: a tap is let go";
}

TEST_F(DrivingTest, AHiddenBrakeButtonLetsGo) {
  make_car();
  ObjectRef controls = make_controls();
  button("Controls/Buttons/brake").pressed = true;
  seconds(1.0f);
  controls->set_active(false);
  // Read before any step runs: hiding the controls must clear the flag itself, not leave it to the
  // next step.
  EXPECT_FALSE(button("Controls/Buttons/brake").pressed);
  seconds(0.3f);
  EXPECT_EQ(driving_->brake_input(), 0.0f);
}

TEST_F(DrivingTest, FrozenCarIgnoresInput) {
  ObjectRef car = make_car();
  driving_->set_throttle(1.0f);
  seconds(1.0f);
  body(car).kinematic = true;
  // One step lets the freeze take hold before the pose is recorded. From there the pose must match
  // exactly, with throttle and then steering still held.
  steps(1);
  const glm::vec3 where = car->position();
  const glm::quat facing = car->rotation();
  driving_->set_steer(1.0f);
  seconds(2.0f);
  EXPECT_EQ(car->position(), where);
  EXPECT_EQ(car->rotation(), facing);
  EXPECT_TRUE(controller(car).frozen());

  // Released, it starts from rest and drives on.
  body(car).kinematic = false;
  steps(1);
  // The throttle was held all through the freeze and the car was moving when it began, so a low
  // speed here shows that neither the old speed nor stored-up drive comes back.
  EXPECT_LT(controller(car).speed(), 0.2f);
  seconds(1.0f);
  EXPECT_GT(controller(car).speed(), 3.0f);
}

TEST_F(DrivingTest, ControlSchemeShowsOnlyItsLayout) {
  ObjectRef controls = make_controls();
  ObjectRef buttons = world_->find_path("Controls/Buttons");
  ObjectRef wheel = world_->find_path("Controls/Wheel");
  EXPECT_EQ(driving_->control_scheme(), 0);
  EXPECT_TRUE(buttons->active_self());
  EXPECT_FALSE(wheel->active_self());

  EXPECT_TRUE(driving_->set_control_scheme(2));
  EXPECT_FALSE(buttons->active_self());
  EXPECT_TRUE(wheel->active_self());

  // Scheme 1 is refused: the call returns false, logs the one error counted below and leaves
  // scheme 2 and its layout in force.
  EXPECT_FALSE(driving_->set_control_scheme(1));
  EXPECT_EQ(driving_->control_scheme(), 2);
  EXPECT_TRUE(wheel->active_self());
  EXPECT_EQ(errors(), 1);

  // Controls shown later show the scheme in force.
  controls->set_active(false);
  // Switches the wrong layout on by hand while the controls are hidden, so showing them again must
  // turn it off, not merely leave things as they were.
  buttons->set_active(true);
  controls->set_active(true);
  EXPECT_FALSE(buttons->active_self());
  EXPECT_EQ(driving_->controls(), controls);
}

TEST_F(DrivingTest, TouchButtonsDrive) {
  ObjectRef car = make_car();
  make_controls();
  button("Controls/Buttons/throttle").pressed = true;
  button("Controls/Buttons/left").pressed = true;
  seconds(1.5f);
  EXPECT_LT(car->position().x, -0.5f);
  EXPECT_GT(controller(car).speed(), 3.0f);

  button("Controls/Buttons/throttle").pressed = false;
  button("Controls/Buttons/brake").pressed = true;
  seconds(2.0f);
  // Exactly zero: the brake has to bring the car to rest without leaving a creep or pushing it
  // backwards.
  EXPECT_EQ(controller(car).speed(), 0.0f);
}

TEST_F(DrivingTest, SteeringWheelSteersAndSpringsBack) {
  ObjectRef car = make_car();
  make_controls();
  driving_->set_control_scheme(2);
  auto& wheel = *world_->find_path("Controls/Wheel/wheel")->get_component<SteeringWheel>();
  button("Controls/Wheel/throttle").pressed = true;
  wheel.held = true;
  // At 270 degrees to the right the steering input must be exactly 1. While held is set the wheel
  // keeps this angle through all 75 steps.
  wheel.angle = 270.0f;
  seconds(1.5f);
  EXPECT_GT(car->position().x, 0.5f);
  EXPECT_EQ(controller(car).input.steer, 1.0f);

  wheel.held = false;
  // Allows for a return at 720 degrees a second, or 14.4 a step. From 270 that takes 18.75 steps,
  // so 19; the extra 0.02 s makes the wait 19.75, which rounds to 20 and gives the steering input
  // time to follow.
  seconds(270.0f / 720.0f + 0.02f);
  EXPECT_EQ(wheel.angle, 0.0f);
  EXPECT_EQ(controller(car).input.steer, 0.0f);
}

TEST_F(DrivingTest, IndicatorOfTheActivePlayerVehicle) {
  EXPECT_THROW(driving_->indicator(), Fault);  // no vehicle
  ObjectRef controls = make_controls();
  ObjectRef car = make_car();
  EXPECT_EQ(driving_->indicator(), Indicator::kOff);
  driving_->set_indicator(Indicator::kLeft);
  // Pins the number behind kLeft as well as its name, so reordering the enum fails here.
  EXPECT_EQ(static_cast<int>(driving_->indicator()), 2);
  EXPECT_EQ(controller(car).indicator(), Indicator::kLeft);

  // The on-screen buttons: a second press switches off; hazard is All.
  auto& c = *controls->get_component<VehicleControls>();
  c.IndicatorLeft();
  EXPECT_EQ(driving_->indicator(), Indicator::kOff);
  c.IndicatorRight();
  EXPECT_EQ(driving_->indicator(), Indicator::kRight);
  c.Hazard();
  EXPECT_EQ(driving_->indicator(), Indicator::kAll);

  // Another car takes over with its indicator off, and so does the first when it is back.
  ObjectRef next = make_car("Next", {10, 0.5f, 0});
  EXPECT_EQ(driving_->indicator(), Indicator::kOff);
  c.IndicatorLeft();
  // The first car was left with its hazards on and Next with its left indicator on. Reading kOff
  // now shows that neither the old state nor the other car's carries over.
  next->set_active(false);
  EXPECT_EQ(driving_->indicator(), Indicator::kOff);
}

// Every input path meets one gate: while no controls are shown nothing reaches the car, what
// was held is let go, and nothing given meanwhile comes back with the controls. The indicator
// is a switch, not a held control: it stays as it was set.
TEST_F(DrivingTest, InputReachesTheCarOnlyWhileControlsAreShown) {
  ObjectRef car = make_car();
  ObjectRef route = world_->create_object("Route");
  route->set_tag("Route");
  world_->create_object("Point", route)->set_position({0, 0, 60});
  driving_->set_throttle(1.0f);
  driving_->set_indicator(Indicator::kLeft);
  driving_->hold_brake(0.5f);
  // No step has run yet, so the car is still exactly where it was made, which the position check
  // further down relies on. Hiding the controls drops the held inputs at once.
  shown_->set_active(false);
  EXPECT_FALSE(driving_->controls_shown());
  EXPECT_EQ(driving_->held_throttle(), 0.0f);
  EXPECT_EQ(driving_->brake_input(), 0.0f);
  EXPECT_EQ(driving_->indicator(), Indicator::kLeft);

  driving_->set_throttle(1.0f);
  driving_->set_steer(-1.0f);
  driving_->set_handbrake(1.0f);
  driving_->press_brake(true);
  // This toggle is ignored while the controls are hidden, so the indicator must still read left
  // afterwards.
  driving_->toggle_indicator(Indicator::kRight);
  ASSERT_TRUE(driving_->set_autopilot(true));  // it waits for the controls
  seconds(1.0f);
  EXPECT_EQ(car->position(), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(controller(car).input.throttle, 0.0f);

  shown_->set_active(true);
  EXPECT_EQ(driving_->held_steer(), 0.0f);
  EXPECT_EQ(driving_->held_handbrake(), 0.0f);
  EXPECT_EQ(driving_->brake_input(), 0.0f);
  EXPECT_EQ(driving_->indicator(), Indicator::kLeft);
  seconds(1.0f);
  EXPECT_GT(car->position().z, 1.0f) << "the autopilot drives once the controls are up";
}

TEST_F(DrivingTest, PlacedCarStandsStillAtThePose) {
  ObjectRef car = make_car();
  driving_->set_throttle(1.0f);
  driving_->set_steer(0.5f);
  seconds(2.0f);
  // The inputs are let go before the car is placed; a held throttle would move it during the one
  // step that follows and blur what place() itself did.
  driving_->set_throttle(0.0f);
  driving_->set_steer(0.0f);
  const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
  controller(car).place({7, 0.5f, -3}, turned);
  steps(1);
  EXPECT_NEAR(car->position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(car->position().z, -3.0f, 1e-4f);
  EXPECT_EQ(controller(car).wheel_angle(), 0.0f);
  EXPECT_NEAR(glm::length(body(car).velocity()), 0.0f, 1e-4f);
}

TEST_F(DrivingTest, BadSettingsAreRefusedAndTheCarDrivesOn) {
  ObjectRef car = make_car();
  controller(car).max_speed = 8.0f;
  driving_->set_throttle(1.0f);
  // The car has to run one step with 8 so that this becomes its last good setting before the field
  // is spoilt.
  steps(1);
  controller(car).max_speed = -2.0f;
  seconds(4.0f);
  // The bad value stays in the field for 200 steps but is reported once. The message uses the
  // scene file's name for the setting, maxSpeed, and settings() keeps returning 8 while the field
  // holds -2.
  EXPECT_EQ(errors(), 1);
  EXPECT_EQ(log_.lines().back().text,
            "VehicleController on 'Car': maxSpeed must be a number above 0, got -2; the car "
            "keeps its last good settings");
  EXPECT_NEAR(controller(car).speed(), 8.0f, 0.1f);
  EXPECT_EQ(controller(car).settings().max_speed, 8.0f);
}

TEST_F(DrivingTest, MassGoesToTheRigidbody) {
  ObjectRef car = make_car();
  controller(car).mass = 2000.0f;
  steps(1);
  EXPECT_EQ(body(car).mass, 2000.0f);
}

TEST_F(DrivingTest, CarWithoutABodySaysSoOnce) {
  ObjectRef car = world_->create_object("Ghost");
  car->add_component<VehicleController>();
  driving_->set_throttle(1.0f);
  seconds(1.0f);
  // The throttle is held for 50 steps, yet the missing body is reported once.
  EXPECT_EQ(errors(), 1);
  EXPECT_EQ(log_.lines().back().text,
            "VehicleController on 'Ghost': no simulated Rigidbody on its object; the car does "
            "not drive");
}

TEST_F(DrivingTest, AutopilotFollowsTheRouteAndHoldsAtItsEnd) {
  EXPECT_FALSE(driving_->set_autopilot(true));  // no route yet
  EXPECT_EQ(errors(), 1);

  ObjectRef car = make_car();
  ObjectRef route = world_->create_object("Route");
  route->set_tag("Route");
  // The points are followed in the order they are created: up the lane, then a right-angle turn
  // towards +X, so the car must steer as well as drive to arrive.
  for (glm::vec3 p : {glm::vec3{0, 0, 5}, glm::vec3{0, 0, 25}, glm::vec3{15, 0, 25}}) {
    world_->create_object("Point", route)->set_position(p);
  }
  ASSERT_TRUE(driving_->set_autopilot(true));
  seconds(20.0f);
  EXPECT_TRUE(driving_->autopilot().arrived());
  EXPECT_LT(glm::length(car->position() - glm::vec3(15, 0.5f, 25)), 1.0f);
  EXPECT_EQ(driving_->held_throttle(), 0.0f);
  // The autopilot holds the car by writing the brake into the controller's input, past the
  // player's own brake value, which stays at 0.
  EXPECT_EQ(controller(car).input.brake, 1.0f);
  EXPECT_EQ(driving_->brake_input(), 0.0f);  // the brake button stays the player's
  EXPECT_EQ(controller(car).speed(), 0.0f);

  driving_->set_autopilot(false);
  EXPECT_FALSE(driving_->autopilot_on());
  EXPECT_EQ(driving_->held_throttle(), 0.0f);
  EXPECT_EQ(driving_->held_steer(), 0.0f);
}

TEST_F(DrivingTest, HeldBrakeWinsOverTheAutopilot) {
  ObjectRef car = make_car();
  ObjectRef route = world_->create_object("Route");
  route->set_tag("Route");
  world_->create_object("Point", route)->set_position({0, 0, 30});
  // The brake is held before the autopilot starts. It must keep the throttle at 0 without
  // cancelling the autopilot, which drives off by itself once the brake is let go.
  driving_->hold_brake(1.0f);
  ASSERT_TRUE(driving_->set_autopilot(true));
  seconds(2.0f);
  EXPECT_EQ(controller(car).input.throttle, 0.0f);
  EXPECT_LT(car->position().z, 0.01f);
  driving_->hold_brake(0.0f);
  seconds(2.0f);
  EXPECT_GT(car->position().z, 2.0f);
}

TEST_F(DrivingTest, CameraSitsBehindTheCarLookingAtIt) {
  ObjectRef car = make_car();
  car->set_rotation(glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0)));  // facing +X
  ObjectRef cam = world_->create_object("Camera");
  cam->add_component<DrivingCamera>();
  EXPECT_EQ(driving_->camera(), cam);
  steps(1);
  // A quarter turn about Y points the car from +Z to +X, so 6.5 m behind it is x = -6.5. One step
  // is enough: a new camera goes straight to its place instead of easing in from the origin.
  EXPECT_NEAR(cam->position().x, -6.5f, 1e-3f);
  EXPECT_NEAR(cam->position().y, 3.5f, 1e-3f);
  EXPECT_NEAR(cam->position().z, 0.0f, 1e-3f);
  const glm::vec3 look = cam->forward();
  EXPECT_GT(look.x, 0.9f);
  EXPECT_LT(look.y, -0.1f);

  // It trails a moving car and closes on it.
  driving_->set_throttle(1.0f);
  seconds(2.0f);
  const float behind = car->position().x - cam->position().x;
  // Behind a moving car the camera lags, so the gap is more than the 6.5 m at rest, but it must
  // stay bounded.
  EXPECT_GT(behind, 6.5f);
  EXPECT_LT(behind, 12.0f);
}

TEST_F(DrivingTest, TopViewLooksDownOnTheCarAndTheEndOfTheRouteTogether) {
  make_car();
  ObjectRef cam = world_->create_object("Camera");
  cam->add_component<DrivingCamera>();
  ObjectRef route = world_->create_object("Route");
  route->set_tag("Route");
  ObjectRef bay = world_->create_object("Bay", route);
  driving_->toggle_view();
  // A bay near, far up the lane (a long level) and far to the side: the camera, high above,
  // looks down at the middle of the car and the bay, both well inside its 60 degree view.
  for (const glm::vec3 end : {glm::vec3(0, 0, 30), glm::vec3(0, 0, 110), glm::vec3(70, 0, 20)}) {
    SCOPED_TRACE(end.x + end.z);
    bay->set_position(end);
    seconds(3.0f);
    const glm::vec3 eye = cam->position(), look = cam->forward();
    EXPECT_GT(eye.y, 24.0f);
    EXPECT_LT(look.y, -0.9f);
    // Follows the line of sight down to y = 0. A ray falling by -look.y per unit of length reaches
    // the ground after eye.y / -look.y. With the bay at z = 110 it should land near z = 55,
    // halfway from the car, which has not moved from the origin.
    const glm::vec3 ground = eye + look * (eye.y / -look.y);
    EXPECT_NEAR(ground.x, end.x * 0.5f, 0.5f);
    EXPECT_NEAR(ground.z, end.z * 0.5f, 0.5f);
    // Within the share of the picture's half height and half width (16:9) it keeps them in.
    const float half = std::tan(glm::radians(30.0f)) * DrivingCamera::kFrameShare;
    for (const glm::vec3 seen : {glm::vec3(0, 0.5f, 0), end}) {
      // Brings the point into the camera's own axes, where y / z and x / z are the tangents of its
      // angles off the line of sight. Taking the absolute value makes the sign of the depth axis
      // irrelevant.
      const glm::vec3 v = glm::inverse(cam->rotation()) * (seen - eye);
      EXPECT_LT(std::abs(v.y / v.z), half);
      EXPECT_LT(std::abs(v.x / v.z), half * 16.0f / 9.0f);
    }
  }
  // Back to the chase view.
  driving_->toggle_view();
  seconds(3.0f);
  EXPECT_NEAR(cam->position().y, 3.5f, 0.05f);
  EXPECT_LT(cam->position().z, 0.0f);
}

TEST_F(DrivingTest, SceneFileBindsTheCarSettings) {
  const std::string text = R"({ "objects": [
    { "name": "Car", "position": [0, 0.5, 0], "components": [
      { "type": "Rigidbody" },
      { "type": "BoxCollider", "size": [1.8, 1.5, 4.2] },
      { "type": "VehicleController", "mass": 1300, "engineForce": 9500, "maxSpeed": 19,
        "reverseSpeed": 5, "brakeForce": 16000, "steerAngle": 32, "steerRate": 220,
        "gripLow": 1.3, "gripHigh": 0.95, "handbrakeGrip": 0.25, "wheelBase": 2.6,
        "player": true } ] } ] })";
  // The builder ignores the scene number and captures the text by reference, so text must outlive
  // the load.
  world_->set_scene_builder([&](World& w, int) { return load_scene_text(w, text, "car.json"); });
  ASSERT_TRUE(world_->load_scene_now(0));
  ObjectRef car = world_->find_path("Car");
  auto& c = controller(car);
  EXPECT_EQ(c.mass, 1300.0f);
  EXPECT_EQ(c.engine_force, 9500.0f);
  EXPECT_EQ(c.max_speed, 19.0f);
  EXPECT_EQ(c.reverse_speed, 5.0f);
  EXPECT_EQ(c.brake_force, 16000.0f);
  EXPECT_EQ(c.steer_angle, 32.0f);
  EXPECT_EQ(c.steer_rate, 220.0f);
  // These fractions have no exact float form, so they are compared with a small tolerance, while
  // the whole numbers above must match exactly.
  EXPECT_FLOAT_EQ(c.grip_low, 1.3f);
  EXPECT_FLOAT_EQ(c.grip_high, 0.95f);
  EXPECT_FLOAT_EQ(c.handbrake_grip, 0.25f);
  EXPECT_FLOAT_EQ(c.wheelbase, 2.6f);
  EXPECT_EQ(driving_->find_vehicle(), &c);
  driving_->set_throttle(1.0f);
  seconds(10.0f);
  // With no losses, 9500 / 1300 is about 7.3 m/s^2 and reaches 19 m/s in some 2.6 s, so ten
  // seconds leave ample time to come near the limit set in the file.
  EXPECT_GT(c.speed(), 18.5f);
}

// Builds two separate Worlds from nothing and gives both the same inputs on the same frames. Poses
// are compared exactly, so state left over from the first run or any dependence on real time would
// show.
TEST_F(DrivingTest, SameInputsSameDrive) {
  const auto run = [] {
    Registry registry;
    register_physics(registry);
    register_vehicle(registry);
    Log log;
    World world(registry, log);
    install_physics(world);
    Driving& driving = install_driving(world);
    ObjectRef car = world.create_object("Car");
    car->add_component<Rigidbody>();
    car->add_component<BoxCollider>().set_size({1.8f, 1.5f, 4.2f});
    car->add_component<VehicleController>();
    // Has to come before the throttle is set: input given while no controls are shown is dropped.
    show_controls(world);
    driving.set_throttle(1.0f);
    for (int i = 0; i < 120; ++i) {
      // Steering and then the handbrake come in mid-drive, so the comparison covers turning and
      // braking as well as a straight run.
      if (i == 60) driving.set_steer(-0.7f);
      if (i == 90) driving.set_handbrake(1.0f);
      world.step_frame(kHeadlessFrame);
    }
    return std::pair{car->position(), car->rotation()};
  };
  const auto a = run();
  const auto b = run();
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.second, b.second);
}

}  // namespace
}  // namespace lp
