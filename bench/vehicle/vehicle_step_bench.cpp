// Cost of one physics step of a parking level: one player car driven by the autopilot round a
// lane walled by about 200 static boxes. A level runs at 50 steps a second, so 500 times real
// time leaves 40 us a step for everything, this included.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_model.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {
namespace {

constexpr int kWallBoxes = 200;

// Walls of 1 m boxes along both sides of a 6 m lane that runs up 50 m and back.
template <class AddBox>
void lay_walls(AddBox add_box) {
  for (int i = 0; i < kWallBoxes; ++i) {
    const int side = i % 4;
    const float along = static_cast<float>(i / 4);
    const float x = side < 2 ? (side == 0 ? -3.5f : 3.5f) : (side == 2 ? 8.5f : 15.5f);
    add_box(x, along);
  }
}

// The car and the walls in a World, as the game runs them: components, physics system, service.
void BM_LevelStep(benchmark::State& state) {
  Registry registry;
  register_physics(registry);
  register_vehicle(registry);
  Log log;
  World world(registry, log);
  install_physics(world);
  Driving& driving = install_driving(world);
  lay_walls([&](float x, float z) {
    ObjectRef wall = world.create_object("Wall");
    wall->set_position({x, 0.5f, z});
    wall->add_component<BoxCollider>();
  });
  ObjectRef car = world.create_object("Car");
  car->set_position({0, 0.5f, 0});
  car->add_component<Rigidbody>();
  car->add_component<BoxCollider>().set_size({1.8f, 1.5f, 4.2f});
  car->add_component<VehicleController>();
  ObjectRef route = world.create_object("Route");
  route->set_tag("Route");
  for (glm::vec3 p :
       {glm::vec3{0, 0, 2}, glm::vec3{0, 0, 45}, glm::vec3{12, 0, 45}, glm::vec3{12, 0, 2}}) {
    world.create_object("Point", route)->set_position(p);
  }
  driving.set_autopilot(true);

  int step = 0;
  for (auto _ : state) {
    // Round and round: back to the start once the route is done.
    if (++step % 1500 == 0) {
      car->get_component<VehicleController>()->place({0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
      driving.set_autopilot(true);
    }
    world.step_frame(kFixedStep);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelStep);

// The model alone on a bare PhysicsWorld: the driving model's own share of a step.
void BM_ModelStep(benchmark::State& state) {
  PhysicsWorld world;
  lay_walls([&](float x, float z) {
    BodyDef def;
    def.position = {x, z};
    world.add_box(world.create_body(def), BoxDef{});
  });
  BodyDef def;
  def.type = BodyType::kDynamic;
  const BodyId car = world.create_body(def);
  BoxDef box;
  box.half_extents = {0.9f, 2.1f};
  world.add_box(car, box);
  const CarSettings settings;
  world.set_mass(car, settings.mass);
  CarModel model;
  Autopilot pilot;
  int step = 0;
  for (auto _ : state) {
    if (step++ % 1500 == 0) {
      world.set_transform(car, {});
      world.set_linear_velocity(car, {});
      pilot.set_route({{0, 2}, {0, 45}, {12, 45}, {12, 2}});
    }
    const AutopilotCommand c =
        pilot.step(world.transform(car), world.linear_velocity(car), settings, 0.02f);
    model.step(world, car, settings, {c.throttle, c.steer, c.brake, 0.0f}, 0.02f);
    world.step(0.02);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ModelStep);

}  // namespace
}  // namespace lp
