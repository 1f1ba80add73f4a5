#include "platform/vehicle/engine_note.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

namespace {
// At top speed the note is 2.2 times the idle rate, about an octave and a third up: the span a
// car's engine sweeps in one gear, which is all these slow levels need.
constexpr float kTopSpeedPitch = 2.2f;
// Full throttle at rest revs the engine this much above idle.
constexpr float kFreeRev = 0.3f;
constexpr float kIdleLoudness = 0.35f;     // an idling engine is heard, quietly
constexpr float kSpeedLoudness = 0.25f;    // added at top speed
constexpr float kThrottleLoudness = 0.4f;  // added at full throttle
// The note follows the car with this time constant, seconds: quick enough to hear the
// throttle, slow enough that a frame's jolt is no click.
constexpr float kFollow = 0.12f;

float share(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(std::abs(v), 0.0f, 1.0f);
}
}  // namespace

void EngineNote::describe(ClassBuilder<EngineNote>& c) {
  c.field("note", &EngineNote::note);
  c.field("volume", &EngineNote::volume);
}

EngineNote::Sound EngineNote::sound_for(float speed_share, float throttle) {
  const float s = share(speed_share);
  const float t = share(throttle);
  return {1.0f + (kTopSpeedPitch - 1.0f) * s + kFreeRev * t * (1.0f - s),
          std::min(1.0f, kIdleLoudness + kSpeedLoudness * s + kThrottleLoudness * t)};
}

void EngineNote::update() {
  AudioSource* source = note.get();
  if (source == nullptr) return;
  const Driving* driving = world().find_service<Driving>();
  const VehicleController* car = driving != nullptr ? driving->find_vehicle() : nullptr;
  const bool running = car != nullptr && driving->controls_shown();
  if (!running) {
    if (running_) source->Stop();
    running_ = false;
    return;
  }
  const float top = car->settings().max_speed;
  const Sound target = sound_for(top > 0.0f ? car->speed() / top : 0.0f, car->input.throttle);
  if (!running_) {
    heard_ = target;  // a start is heard where the car is, with no sweep up from nothing
    source->Play();
    running_ = true;
  } else {
    const float dt = time().unscaled_delta_time();
    const float k = 1.0f - std::exp(-dt / kFollow);
    heard_.pitch += (target.pitch - heard_.pitch) * k;
    heard_.loudness += (target.loudness - heard_.loudness) * k;
  }
  source->set_pitch(heard_.pitch);
  source->set_volume(volume * heard_.loudness);
}

}  // namespace lp
