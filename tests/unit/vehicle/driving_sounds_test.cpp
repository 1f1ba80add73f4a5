// The car's sounds besides its engine: what each one's loudness follows, and the sounds a car
// driven in a World makes as it hits a wall, corners hard and stops hard.
#include "platform/vehicle/driving_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_classes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/src/self_ref.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"

namespace lp {
namespace {

TEST(DrivingSounds, TheThudGrowsWithHowHardTheCarHit) {
  struct Case {
    float closing;  // m/s
    float least, most;
  };
  for (const Case& c : {
           Case{0.0f, 0.0f, 0.0f},
           Case{0.2f, 0.0f, 0.0f},   // leaning on a kerb: no sound
           Case{0.5f, 0.15f, 0.2f},  // a touch: a soft tap
           Case{2.0f, 0.3f, 0.4f},
           Case{8.0f, 1.0f, 1.0f},  // a hard hit: as loud as it gets
           Case{30.0f, 1.0f, 1.0f},
           Case{-2.0f, 0.3f, 0.4f},  // signs do not count
           Case{std::nanf(""), 0.0f, 0.0f},
       }) {
    EXPECT_GE(DrivingSounds::thud_for(c.closing), c.least) << c.closing;
    EXPECT_LE(DrivingSounds::thud_for(c.closing), c.most) << c.closing;
  }
  for (float v = 0.0f; v < 10.0f; v += 0.1f) {
    EXPECT_LE(DrivingSounds::thud_for(v), DrivingSounds::thud_for(v + 0.1f)) << v;
  }
}

TEST(DrivingSounds, TheScrubFadesInWithSlideAndCorneringAtSpeed) {
  struct Case {
    float speed, side, lateral;  // m/s, m/s, m/s^2
    float least, most;
  };
  for (const Case& c : {
           Case{8.0f, 0.0f, 0.0f, 0.0f, 0.0f},     // straight on
           Case{8.0f, 0.2f, 3.0f, 0.0f, 0.0f},     // a gentle bend
           Case{8.0f, 0.0f, 5.0f, 0.4f, 0.6f},     // cornering hard
           Case{8.0f, 0.0f, 7.0f, 1.0f, 1.0f},     // at the tyres' grip
           Case{8.0f, 0.75f, 0.0f, 0.4f, 0.6f},    // sliding sideways
           Case{8.0f, 3.0f, 2.0f, 1.0f, 1.0f},     // a full slide
           Case{-8.0f, -3.0f, -9.0f, 1.0f, 1.0f},  // reversing, turning left: the same
           Case{2.0f, 3.0f, 12.0f, 0.0f, 0.0f},    // turning in a car park: quiet
           Case{std::nanf(""), 3.0f, 12.0f, 0.0f, 0.0f},
       }) {
    const float level = DrivingSounds::scrub_for(c.speed, c.side, c.lateral);
    EXPECT_GE(level, c.least) << c.speed << " " << c.side << " " << c.lateral;
    EXPECT_LE(level, c.most) << c.speed << " " << c.side << " " << c.lateral;
  }
}

TEST(DrivingSounds, TheBrakesSquealAtAHardStopFromSpeed) {
  struct Case {
    float speed, braking;  // m/s, m/s^2
    bool squeals;
  };
  for (const Case& c : {
           Case{10.0f, 10.0f, true},                           // full brake at speed
           Case{10.0f, 6.0f, true}, Case{10.0f, 4.0f, false},  // slowing down
           Case{3.0f, 10.0f, false},                           // stopping hard when already slow
           Case{-5.0f, 10.0f, true},                           // reversing
       }) {
    EXPECT_EQ(DrivingSounds::squeals(c.speed, c.braking), c.squeals) << c.speed << " " << c.braking;
  }
}

// A player car in a World with its controls shown and the three sounds.
class DrivingSoundsDrive : public ::testing::Test {
 protected:
  DrivingSoundsDrive() {
    register_media(registry_);
    register_physics(registry_);
    register_vehicle(registry_);
    world_ = std::make_unique<World>(registry_, log_);
    install_physics(*world_);
    driving_ = &install_driving(*world_);
    world_->create_object("Controls")->add_component<VehicleControls>();
    car_ = world_->create_object("Car");
    car_->set_position({0, 0.5f, 0});
    car_->add_component<Rigidbody>();
    car_->add_component<BoxCollider>().set_size({1.8f, 1.5f, 4.2f});
    car_->add_component<VehicleController>();
    ObjectRef sounds = world_->create_object("Sounds");
    auto& s = sounds->add_component<DrivingSounds>();
    thud_ = source("Thud", false);
    scrub_ = source("Scrub", true);
    squeal_ = source("Squeal", false);
    s.thud = self_ref(*thud_);
    s.scrub = self_ref(*scrub_);
    s.squeal = self_ref(*squeal_);
  }

  AudioSource* source(const char* name, bool loop) {
    // Set up before it is active, as a scene brings it: it plays only when played.
    ObjectRef o = world_->create_object(name);
    o->set_active(false);
    auto& a = o->add_component<AudioSource>();
    a.playOnAwake = false;
    a.loop = loop;
    a.length = 0.5f;
    o->set_active(true);
    return &a;
  }

  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) {
      world_->step_frame(kFixedStep);
    }
  }
  Rigidbody& body() { return *car_->get_component<Rigidbody>(); }

  Registry registry_;
  Log log_;
  std::unique_ptr<World> world_;
  Driving* driving_ = nullptr;
  ObjectRef car_;
  AudioSource* thud_ = nullptr;
  AudioSource* scrub_ = nullptr;
  AudioSource* squeal_ = nullptr;
};

TEST_F(DrivingSoundsDrive, AHarderHitIsALouderThud) {
  ObjectRef wall = world_->create_object("Wall");
  wall->set_position({0, 0.5f, 3.1f});  // half a metre ahead of the car
  wall->add_component<BoxCollider>().set_size({10.0f, 1.0f, 1.0f});
  float heard[2] = {0.0f, 0.0f};
  for (int i = 0; i < 2; ++i) {
    VehicleController& car = *car_->get_component<VehicleController>();
    car.place({0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    seconds(0.1f);
    const std::uint64_t before = thud_->play_count();
    body().set_velocity({0, 0, i == 0 ? 1.5f : 7.0f});  // coasting into the wall
    seconds(4.0f);
    EXPECT_EQ(thud_->play_count(), before + 1) << "one thud a hit";
    heard[i] = thud_->volume;
  }
  EXPECT_GT(heard[0], 0.0f);
  EXPECT_GT(heard[1], 2.0f * heard[0]);
}

TEST_F(DrivingSoundsDrive, HardCorneringScrubsAndAHardStopSquealsOnce) {
  driving_->set_throttle(1.0f);
  seconds(3.0f);
  EXPECT_FALSE(scrub_->playing()) << "straight on, the tyres are quiet";
  driving_->set_steer(1.0f);
  seconds(0.6f);
  EXPECT_TRUE(scrub_->playing());
  EXPECT_GT(scrub_->volume, 0.5f);
  driving_->set_steer(0.0f);
  seconds(1.5f);
  EXPECT_FALSE(scrub_->playing()) << "straightened out";

  EXPECT_EQ(squeal_->play_count(), 0u) << "no squeal before braking";
  driving_->set_throttle(0.0f);
  driving_->hold_brake(1.0f);
  seconds(2.0f);
  EXPECT_EQ(squeal_->play_count(), 1u) << "one squeal a stop";

  // Slowing gently from speed: no squeal.
  driving_->hold_brake(0.0f);
  driving_->set_throttle(1.0f);
  seconds(3.0f);
  driving_->set_throttle(0.0f);
  driving_->hold_brake(0.3f);
  seconds(4.0f);
  EXPECT_EQ(squeal_->play_count(), 1u);
}

}  // namespace
}  // namespace lp
