/*
 * Keeps whether a sound is playing and since when, by the real clock, so slowed game time does not
 * stretch it. Disabling stops it, and enabling starts it again only with playOnAwake.
 */
#include "platform/media/audio_source.h"

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace lp {

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip);
  c.field("volume", &AudioSource::volume);
  c.field("loop", &AudioSource::loop);
  c.field("playOnAwake", &AudioSource::playOnAwake);
  c.field("length", &AudioSource::length);
  c.field("pitch", &AudioSource::pitch);
  c.op("Play", &AudioSource::Play);
  c.op("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
  if (!is_active_and_enabled()) {
    log().warning("AudioSource " + owner().path() + ": cannot play while inactive");
    return;
  }
  started_ = true;
  started_at_ = time().since_start_real;
  // Counted on a restart too, which is how SoundCaption notices each start.
  ++play_count_;
}

void AudioSource::Stop() {
  started_ = false;
}

bool AudioSource::playing() const {
  if (!started_ || !is_active_and_enabled()) return false;
  if (loop) return true;
  return time().since_start_real - started_at_ < to_ticks(length);
}

void AudioSource::set_volume(float v) {
  // NaN fails both comparisons and becomes 0.
  volume = v > 1.0f ? 1.0f : v >= 0.0f ? v : 0.0f;
}

void AudioSource::on_enable() {
  if (playOnAwake) Play();
}

void AudioSource::on_disable() {
  Stop();
}

}  // namespace lp
