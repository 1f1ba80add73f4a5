#include "platform/vehicle/driving_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_model.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

namespace {
// A hit at this closing speed, m/s (about 30 km/h, more than a parking level's cars reach
// into a wall), is as loud as a thud gets; the lightest touch heard is kTapLoudness of it.
constexpr float kThudFull = 8.0f;
constexpr float kTapLoudness = 0.15f;
// Below this speed, m/s, the tyres are quiet whatever the car does: turning on the spot in a
// car park is no scrub.
constexpr float kScrubSpeed = 3.0f;
// The scrub fades in over these spans: sideways slide, m/s, and cornering, m/s^2 (from about
// a third of a g to the two thirds a car at speed corners at when its front runs wide).
constexpr float kSlideFrom = 0.3f, kSlideFull = 1.2f;
constexpr float kCorneringFrom = 3.5f, kCorneringFull = 6.5f;
// The scrub follows with this time constant, seconds: no click as a slide starts or ends.
constexpr float kScrubFollow = 0.08f;
constexpr float kScrubSilent = 0.01f;  // level below which the loop stops
// A hard stop: at least this much braking, m/s^2 (0.6 g; full brake is about 1 g), from at
// least this speed, m/s.
constexpr float kHardBraking = 6.0f;
constexpr float kSquealSpeed = 4.0f;

float magnitude(float v) {
  return std::isnan(v) ? 0.0f : std::abs(v);
}

// 0 at `from`, 1 at `full` and beyond.
float ramp(float v, float from, float full) {
  return std::clamp((v - from) / (full - from), 0.0f, 1.0f);
}
}  // namespace

void DrivingSounds::describe(ClassBuilder<DrivingSounds>& c) {
  c.field("thud", &DrivingSounds::thud);
  c.field("scrub", &DrivingSounds::scrub);
  c.field("squeal", &DrivingSounds::squeal);
  c.field("volume", &DrivingSounds::volume);
}

float DrivingSounds::thud_for(float closing_speed) {
  const float v = magnitude(closing_speed);
  if (v < kThudLeast) return 0.0f;
  return kTapLoudness + (1.0f - kTapLoudness) * ramp(v, kThudLeast, kThudFull);
}

float DrivingSounds::scrub_for(float speed, float side_speed, float lateral) {
  if (magnitude(speed) < kScrubSpeed) return 0.0f;
  return std::max(ramp(magnitude(side_speed), kSlideFrom, kSlideFull),
                  ramp(magnitude(lateral), kCorneringFrom, kCorneringFull));
}

bool DrivingSounds::squeals(float speed, float brake_decel) {
  return magnitude(speed) >= kSquealSpeed && magnitude(brake_decel) >= kHardBraking;
}

void DrivingSounds::fixed_update() {
  const Driving* driving = world().find_service<Driving>();
  VehicleController* car = driving != nullptr ? driving->find_vehicle() : nullptr;
  const Rigidbody* rigidbody = car != nullptr ? car->object()->get_component<Rigidbody>() : nullptr;
  PhysicsScene* physics = world().find_service<PhysicsScene>();
  if (rigidbody == nullptr || physics == nullptr ||
      !physics->physics().contains(rigidbody->body())) {
    if (AudioSource* s = scrub.get(); s != nullptr && s->playing()) s->Stop();
    scrub_level_ = 0.0f;
    return;
  }
  const BodyId body = rigidbody->body();
  const PhysicsWorld& plane = physics->physics();

  // The last physics step's meetings: this step comes before the next one.
  float hardest = 0.0f;
  for (const CollisionEvent& hit : plane.collisions()) {
    if (hit.a == body || hit.b == body) hardest = std::max(hardest, hit.closing_speed);
  }
  if (AudioSource* s = thud.get(); s != nullptr && thud_for(hardest) > 0.0f) {
    s->set_volume(volume * thud_for(hardest));
    s->Play();
  }

  const bool driven = driving->controls_shown();
  const float speed = car->speed();
  const float target =
      driven ? scrub_for(speed, side_speed(plane, body), speed * rigidbody->angular_velocity())
             : 0.0f;
  constexpr float kStep = static_cast<float>(kFixedStep) / static_cast<float>(kTicksPerSecond);
  scrub_level_ += (target - scrub_level_) * (1.0f - std::exp(-kStep / kScrubFollow));
  if (AudioSource* s = scrub.get(); s != nullptr) {
    if (scrub_level_ < kScrubSilent) {
      if (s->playing()) s->Stop();
    } else {
      s->set_volume(volume * scrub_level_);
      if (!s->playing()) s->Play();
    }
  }

  const float mass = car->settings().mass;
  const float braking = mass > 0.0f ? car->settings().brake_force / mass * car->input.brake : 0.0f;
  const bool hard_stop = driven && squeals(speed, braking);
  if (AudioSource* s = squeal.get(); s != nullptr && hard_stop && !squealed_) {
    s->set_volume(volume);
    s->Play();
  }
  // The next squeal needs a stop of its own: the brakes eased off, or the car slowed first.
  squealed_ = hard_stop;
}

}  // namespace lp
