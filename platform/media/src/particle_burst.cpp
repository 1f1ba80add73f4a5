/*
 * Keeps the play state of a particle effect on the scaled game clock, so a burst stands still
 * while the time scale is 0. play() stamps the start and playing() compares it with the duration.
 */
#include "platform/media/particle_burst.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace lp {

void ParticleBurst::describe(ClassBuilder<ParticleBurst>& c) {
  c.field("effect", &ParticleBurst::effect);
  c.field("duration", &ParticleBurst::duration);
  c.field("flyTo", &ParticleBurst::flyTo);
  c.field("shake", &ParticleBurst::shake);
  c.field("playOnEnable", &ParticleBurst::playOnEnable);
  c.op("Play", &ParticleBurst::Play);
}

void ParticleBurst::play() {
  if (!is_active_and_enabled()) {
    log().warning("ParticleBurst " + owner().path() + ": cannot play while inactive");
    return;
  }
  // The count also serves as the "ever played" flag that playing() tests.
  ++times_played_;
  started_at_ = time().since_start_scaled;
}

bool ParticleBurst::playing() const {
  if (times_played_ == 0 || !is_active_and_enabled()) return false;
  return time().since_start_scaled - started_at_ < to_ticks(duration);
}

// Goes on growing after the burst has ended; playing() tells whether it still runs.
double ParticleBurst::elapsed() const {
  return to_seconds(time().since_start_scaled - started_at_);
}

void ParticleBurst::on_enable() {
  if (playOnEnable) play();
}

}  // namespace lp
