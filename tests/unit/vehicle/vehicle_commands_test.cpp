// The runner's car commands against a small driving ground: a car, a start marker, two gates
// and a route.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <sstream>
#include <string>

#include "platform/engine/game_session.h"
#include "platform/engine/world.h"
#include "platform/headless/runner.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"
#include "tests/support/scratch_dir.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

// The box is a trigger, 6 m wide across X and 2 m deep along Z before any rotation, centred on the
// object's position. The handle is returned so a caller can still turn the gate.
ObjectRef gate(World& w, const std::string& name, glm::vec3 at) {
  ObjectRef g = w.create_object(name);
  g->set_position(at);
  auto& box = g->add_component<BoxCollider>();
  box.set_size({6, 2, 2});
  box.set_trigger(true);
  return g;
}

// Scene 0: the car at the origin facing +Z, its on-screen controls shown, a gate 15 m ahead, a
// marker off to the side, and (unless left out) a route that turns right into a second gate.
bool build_ground(World& w, bool with_route) {
  w.create_object("Controls")->add_component<VehicleControls>();
  ObjectRef car = w.create_object("Car");
  car->set_position({0, 0.5f, 0});
  car->add_component<Rigidbody>();
  car->add_component<BoxCollider>().set_size({1.8f, 1.5f, 4.2f});
  car->add_component<VehicleController>();
  ObjectRef marker = w.create_object("Marker");
  marker->set_position({-20, 0.5f, 5});
  // The turn of -1.2 rad is about -68.75 degrees, far from the unrotated gate, so a pose check has
  // both a distance and an angle to tell apart. The marker gets no collider, which the inside test
  // relies on.
  marker->set_rotation(glm::angleAxis(-1.2f, glm::vec3(0, 1, 0)));
  gate(w, "Gate", {0, 0, 15});
  // A quarter turn about Y lays the 6 m width along Z, so the gate spans the last leg of the
  // route, which runs along X.
  gate(w, "End", {20, 0, 30})->set_rotation(glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0)));
  if (with_route) {
    ObjectRef route = w.create_object("Route");
    // Autopilot looks the route up by this tag, as the message expected in the no-route test
    // shows.
    route->set_tag("Route");
    // The points become children of the route in driving order, and the script's path:Route>0 puts
    // the car at the first one, (0, 0, 3).
    for (glm::vec3 p : {glm::vec3{0, 0, 3}, glm::vec3{0, 0, 30}, glm::vec3{20, 0, 30}}) {
      w.create_object("Point", route)->set_position(p);
    }
  }
  return true;
}

class GroundSession : public GameSession {
 public:
  // The physics and driving installs and the scene builder all come before scene 0 is loaded. The
  // builder captures with_route by value because the world keeps it after this constructor's
  // parameter is gone.
  GroundSession(const Registry& registry, Log& log, bool with_route) {
    world_ = std::make_unique<World>(registry, log);
    install_physics(*world_);
    install_driving(*world_);
    world_->set_scene_builder([with_route](World& w, int) { return build_ground(w, with_route); });
    world_->load_scene_now(0);
  }
  World& world() override { return *world_; }
  void frame(Ticks real_dt) override { world_->step_frame(real_dt); }
  bool running() const override { return !world_->scene_failed(); }
  bool quit_requested() const override { return false; }
  void apply_setting(const std::string&, const std::string&) override {}
  // Only "car" resolves here, and any other name gives an empty reference. Scripts reach the
  // remaining objects through path: instead.
  ObjectRef alias(const std::string& name) override {
    return name == "car" ? world_->find_path("Car") : ObjectRef{};
  }

 private:
  std::unique_ptr<World> world_;
};

class VehicleCommandsTest : public ::testing::Test {
 protected:
  VehicleCommandsTest() {
    register_physics(registry_);
    register_vehicle(registry_);
  }

  // Writes the script to disk, runs it in a fresh session and returns the runner's status, leaving
  // the printed text in output_. Each call overwrites both the file and output_, so a test must
  // check one run before starting the next.
  int run(const std::string& script, bool with_route = true) {
    const fs::path file = dir_ / "drive.auto";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before run_script opens it.
    std::ofstream(file) << script;
    RunnerOptions options;
    options.script = file.string();
    options.data_dir = dir_ / "data";
    SessionFactory factory = [&](const SessionConfig&, Log& log) {
      return std::make_unique<GroundSession>(registry_, log, with_route);
    };
    std::ostringstream out;
    const int status = run_script(options, factory, out);
    output_ = out.str();
    return status;
  }
  // Builds the file:line prefix the runner puts on a failure; lines count from 1.
  std::string at(int line) const {
    return (dir_ / "drive.auto").string() + ":" + std::to_string(line);
  }

  Registry registry_;
  // Must stay above dir_, which is a reference into this object and is bound during construction.
  test::ScratchDir scratch_{"lp_vehicle_commands"};
  const fs::path& dir_ = scratch_.path();
  std::string output_;
};

TEST_F(VehicleCommandsTest, DriveStopPlaceAndFollowTheRoute) {
  const int status =
      run("expect scheme 0\n"
          "expect kinematic car false\n"
          "expect inside car path:Gate false\n"
          "input throttle 1\n"
          "wait until inside car path:Gate true within 5\n"
          "input throttle 0\n"
          "input brake 1\n"
          "wait 3\n"
          "place car at path:Marker\n"
          "frames 2\n"
          "expect pose car path:Marker\n"
          "expect pose car path:Gate\n"
          "input brake 0\n"
          "place car at path:Route>0\n"
          "autopilot on\n"
          "wait until inside car path:End true within 20\n"
          "wait 3\n"
          "expect inside car path:End true\n"
          "autopilot off\n"
          "expect scheme 2\n");
  // From the marker (-20, 0.5, 5) to the gate (0, 0, 15) is sqrt(400 + 0.25 + 100) = 22.3663 m,
  // and 1.2 rad is 68.7549 degrees. The seven passes are five expect lines and the two "wait
  // until" lines.
  EXPECT_EQ(output_, "FAIL " + at(12) + ": expect pose car path:Gate -- got (-20, 0.5, 5), " +
                         "22.3663 m and 68.7549 degrees away\n" + "FAIL " + at(20) +
                         ": expect scheme 2 -- got 0\n" + "7 passed, 2 failed\n");
  EXPECT_EQ(status, 1);
}

// The script holds no expectations, so a clean run counts 0 passed and 0 failed with status 0. It
// shows that each value is accepted, including a throttle of -1.
TEST_F(VehicleCommandsTest, IndicatorHandbrakeAndSteerAreHeld) {
  EXPECT_EQ(run("input indicator left\n"
                "input steer -1\n"
                "input handbrake 1\n"
                "input throttle 0.5\n"
                "wait 1\n"
                "input indicator all\n"
                "input indicator off\n"
                "input throttle -1\n"
                "wait 1\n"),
            0)
      << output_;
  EXPECT_EQ(output_, "0 passed, 0 failed\n");
}

// A bad value gives status 2, unlike the 1 of a failed expectation. Steer takes -1 to 1 but brake
// starts at 0, so -0.1 is refused.
TEST_F(VehicleCommandsTest, AValueOutOfRangeStopsTheRun) {
  EXPECT_EQ(run("input steer 1.5\n"), 2);
  EXPECT_NE(output_.find("input steer: 1.5 is outside -1 .. 1"), std::string::npos) << output_;
  EXPECT_EQ(run("input brake -0.1\n"), 2);
  EXPECT_NE(output_.find("input brake: -0.1 is outside 0 .. 1"), std::string::npos) << output_;
}

// With the route left out of the scene, autopilot counts as one failed check and the status is 1,
// not 2.
TEST_F(VehicleCommandsTest, AutopilotWithoutARouteFails) {
  EXPECT_EQ(run("autopilot on\n", false), 1);
  EXPECT_EQ(output_, "FAIL " + at(1) +
                         ": autopilot on -- got no object tagged \"Route\" is active\n" +
                         "0 passed, 1 failed\n");
}

// The marker exists but has no trigger, so the check fails with a reason instead of just answering
// false.
TEST_F(VehicleCommandsTest, InsideNeedsATriggerVolume) {
  EXPECT_EQ(run("expect inside car path:Marker true\n"), 1);
  EXPECT_EQ(output_, "FAIL " + at(1) +
                         ": expect inside car path:Marker true -- got object Marker has no "
                         "trigger collider\n" +
                         "0 passed, 1 failed\n");
}

}  // namespace
}  // namespace lp
