// Parking handling of the garage's four cars, on the settings the parking scene gives them:
// top speed forward and back, and how far each rolls once the throttle is let go at top
// speed (goal: within about 2 m, so that a bay is entered with control). The driving model
// runs on a bare physics world, one car on an empty plane, in the engine's 0.02 s steps.
#include <cmath>
#include <string>

#include "bench/suite/game_run.h"
#include "bench/suite/suite_figures.h"
#include "core/scene_index.h"
#include "frontend/main_menu_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/ads/ads_settings.h"
#include "platform/vehicle/car_model.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lplate::bench {
namespace {

constexpr float kStep = 0.02f;
constexpr double kStopGoal = 2.4;  // m, "about 2"

struct Handling {
  float top = 0.0f;      // m/s forward
  float reverse = 0.0f;  // m/s back
  float stop = 0.0f;     // m rolled from top speed with the throttle let go
};

Handling measure(const lp::CarSettings& car) {
  Handling h;
  for (const float throttle : {1.0f, -1.0f}) {
    lp::PhysicsWorld world;
    lp::BodyDef def;
    def.type = lp::BodyType::kDynamic;
    const lp::BodyId body = world.create_body(def);
    lp::BoxDef box;
    box.half_extents = {0.9f, 2.2f};
    world.add_box(body, box);
    world.set_mass(body, car.mass);
    lp::CarModel model;
    auto drive = [&](float seconds, float t) {
      for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
        model.step(world, body, car, {t, 0.0f, 0.0f, 0.0f}, kStep);
        world.step(kStep);
      }
    };
    drive(6.0f, throttle);
    const float speed = lp::forward_speed(world, body);
    if (throttle < 0.0f) {
      h.reverse = -speed;
      continue;
    }
    h.top = speed;
    const float at = world.transform(body).position.z;
    drive(4.0f, 0.0f);
    h.stop = world.transform(body).position.z - at;
  }
  return h;
}

}  // namespace

void add_handling_figures(SuiteTable& table) {
  table.section("Parking handling: throttle let go at top speed (m to a stop)");
  GameRun run(std::map<std::string, std::string>{
      {std::string(lp::ads_fill_setting(lp::AdKind::kInterstitial).key), "off"}});
  if (!run.reach_menu()) {
    table.add({"parking cars", "the main menu never came", "", Verdict::kNotMeasured});
    return;
  }
  lp::World& world = run.world();
  MainMenuController::carry_over().leveslNo = 1;
  world.load_scene(kModeOneScene);
  run.frames_until([&] { return world.scene_index() == kModeOneScene; }, 5.0);
  const lp::ObjectRef cars = world.find_path("Cars");
  if (!cars) {
    table.add({"parking cars", "scene 2 holds no Cars", "", Verdict::kNotMeasured});
    return;
  }
  for (const lp::ObjectRef& car : cars->children()) {
    const auto* vc = car->get_component<lp::VehicleController>();
    if (vc == nullptr || !vc->CarSettings::problem().empty()) continue;
    const lp::CarSettings& s = *vc;
    const Handling h = measure(s);
    table.add({car->name() + " stop from " + fixed(h.top, 1) + " m/s (back " + fixed(h.reverse, 1) +
                   " m/s)",
               fixed(h.stop, 2) + " m", "<= " + fixed(kStopGoal, 1) + " m",
               h.stop <= kStopGoal ? Verdict::kPass : Verdict::kFail});
  }
}

}  // namespace lplate::bench
