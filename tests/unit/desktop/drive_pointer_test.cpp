// The mouse on the on-screen driving controls: pedals and arrows held,
// the steering wheel turned round its centre.
#include <gtest/gtest.h>

#include "platform/desktop/src/pointer_input.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/media/media_classes.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/steering_wheel.h"

namespace lp::test {
namespace {

// A throttle pedal left of the centre and a 200 px wheel right of it, whose
// centre is (840, 360) on the reference screen.
constexpr const char* kControls = R"({"objects": [
  {"name": "Canvas",
   "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
   "children": [
     {"name": "Throttle", "components": [
        {"type": "Rect", "position": [-200, 0], "size": [100, 150]},
        {"type": "Image", "sprite": "pedal_green"},
        {"type": "DriveButton", "action": "throttle"}]},
     {"name": "Wheel", "components": [
        {"type": "Rect", "position": [200, 0], "size": [200, 200]},
        {"type": "Image", "sprite": "steering_wheel_dial"},
        {"type": "SteeringWheel", "maxAngle": 270}]}]}]})";

// The canvas centre is (640, 360) and the pedal sits 200 px left of it, at (440, 360). kNothing is
// outside both controls.
constexpr glm::vec2 kPedal{440, 360}, kNothing{100, 650};
// The four rim points are 80 px from the wheel's centre, inside its 100 px half-width, with y
// growing downwards. The hub point is only 2 px right and 1 px below the centre.
constexpr glm::vec2 kWheelTop{840, 280}, kWheelRight{920, 360}, kWheelBottom{840, 440},
    kWheelLeft{760, 360}, kWheelHub{842, 361};

struct ControlsFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;
  // Keeps the held control between calls, so press, move and release must go through the same
  // instance.
  PointerInput input;

  ControlsFixture() {
    register_ui(registry);
    register_media(registry);
    register_vehicle(registry);
    world = std::make_unique<World>(registry, log);
    install_driving(*world);
    world->set_scene_builder(
        [](World& w, int) { return load_scene_text(w, kControls, "controls.json"); });
    EXPECT_TRUE(world->load_scene_now(0));
  }
  DriveButton& pedal() {
    return *world->find_path("Canvas/Throttle")->get_component<DriveButton>();
  }
  SteeringWheel& wheel() {
    return *world->find_path("Canvas/Wheel")->get_component<SteeringWheel>();
  }
};

TEST(DrivePointer, APedalIsPressedWhileTheButtonIsHeld) {
  ControlsFixture f;
  f.input.press(*f.world, kPedal);
  EXPECT_TRUE(f.pedal().pressed);
  f.input.move(*f.world, kNothing);  // a held pedal stays down wherever the pointer goes
  EXPECT_TRUE(f.pedal().pressed);
  f.input.release(*f.world, kNothing);
  EXPECT_FALSE(f.pedal().pressed);

  f.input.press(*f.world, kPedal);
  // cancel is given no world or position, so it lets go of whatever the earlier press took hold
  // of.
  f.input.cancel();  // focus lost
  EXPECT_FALSE(f.pedal().pressed);
}

TEST(DrivePointer, TheWheelTurnsWithThePointerRoundItsCentre) {
  ControlsFixture f;
  f.input.press(*f.world, kWheelTop);
  EXPECT_TRUE(f.wheel().held);
  EXPECT_FLOAT_EQ(f.wheel().angle, 0.0f) << "a grab does not turn it";
  f.input.move(*f.world, kWheelRight);
  EXPECT_NEAR(f.wheel().angle, 90.0f, 0.01f) << "top to right is a quarter turn clockwise";
  // Each move adds the turn since the last bearing, so the quarter turns sum to 90 + 90 + 90 =
  // 270. A single jump from top to left would take the short way and count as -90.
  f.input.move(*f.world, kWheelBottom);
  f.input.move(*f.world, kWheelLeft);
  EXPECT_NEAR(f.wheel().angle, 270.0f, 0.01f) << "past half a turn it keeps counting";
  // Another quarter would make 360, but the scene's maxAngle stops the wheel at 270.
  f.input.move(*f.world, kWheelTop);
  EXPECT_NEAR(f.wheel().angle, 270.0f, 0.01f) << "held at full lock";
  f.input.move(*f.world, kWheelHub);  // at the hub the bearing means nothing
  EXPECT_NEAR(f.wheel().angle, 270.0f, 0.01f);
  // From the top back to the left is -90, and 270 - 90 = 180. So the turn past the lock was not
  // saved up, which would have left 270, and the hub point did not replace the top as the last
  // bearing.
  f.input.move(*f.world, kWheelLeft);
  EXPECT_NEAR(f.wheel().angle, 180.0f, 0.01f);
  f.input.release(*f.world, kWheelLeft);
  EXPECT_FALSE(f.wheel().held) << "let go, it springs back in the physics steps";
}

TEST(DrivePointer, BearingTurnsTakeTheShortWayRound) {
  struct Case {
    float from, to, turn;
  };
  // From 170 to -170 the plain difference is -340, and adding a full turn gives 20. An exact half
  // turn, -90 to 90, stays at +180.
  for (const Case& c : {Case{0, 90, 90}, Case{170, -170, 20}, Case{-170, 170, -20},
                        Case{-90, 90, 180}, Case{10, 10, 0}}) {
    EXPECT_FLOAT_EQ(bearing_turn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace lp::test
