/*
 * Compares each frame's list of sources with what held_ remembers and sends the mixer only the
 * differences. sync() first releases the channels of sources that stopped or vanished, so that
 * sources starting in the same frame can take them. The flags in busy_ and the channels in held_
 * must change together, or a channel would be lost or shared.
 */
#include "platform/desktop/src/audio_mirror.h"

#include <algorithm>
#include <set>
#include <typeindex>

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"

namespace lp {

std::vector<AudioMirror::Source> AudioMirror::gather(const World& world) {
  std::vector<Source> out;
  const ClassInfo* cls = world.registry().find(std::type_index(typeid(AudioSource)));
  if (!cls) return out;  // a game without sound
  for (Component* c : world.components_of(*cls)) {
    const auto* a = static_cast<const AudioSource*>(c);
    out.push_back({a->object().id(), a, a->clip, a->volume, a->playback_rate(), a->loop,
                   a->playing(), a->play_count()});
  }
  return out;
}

// Returns the lowest free channel without marking it; the caller does that. When 16 are all busy
// it asks for 32 and returns 16, the first new one; if the mixer does not grow, the result is -1.
int AudioMirror::free_channel() {
  busy_.resize(static_cast<std::size_t>(mixer_.channels()), false);
  for (std::size_t i = 0; i < busy_.size(); ++i) {
    if (!busy_[i]) return static_cast<int>(i);
  }
  const int had = static_cast<int>(busy_.size());
  mixer_.allocate_channels(std::max(8, had * 2));
  busy_.resize(static_cast<std::size_t>(mixer_.channels()), false);
  return had < static_cast<int>(busy_.size()) ? had : -1;
}

void AudioMirror::start(const Source& s, Held& h) {
  // The state is recorded even if the clip is not made yet, so the next sync() sees no change and
  // goes by `waiting` alone.
  h.clip = s.clip;
  h.loop = s.loop;
  h.volume = s.volume;
  h.pitch = s.pitch;
  h.play_count = s.play_count;
  h.waiting = !mixer_.made(s.clip);
  if (h.waiting) return;
  mixer_.set_volume(h.channel, s.volume);
  if (s.loop) mixer_.set_pitch(h.channel, s.pitch);  // a one-shot plays as made
  // A clip that cannot be played keeps its channel silent until the source
  // plays again; the mixer has said why.
  if (!mixer_.play(h.channel, s.clip, s.loop)) mixer_.halt(h.channel);
}

void AudioMirror::sync(const std::vector<Source>& sources) {
  std::set<Key> live;
  for (const Source& s : sources) {
    if (s.playing) live.insert({s.object, s.id});
  }
  for (auto it = held_.begin(); it != held_.end();) {
    if (live.count(it->first)) {
      ++it;
      continue;
    }
    mixer_.halt(it->second.channel);
    busy_[static_cast<std::size_t>(it->second.channel)] = false;
    it = held_.erase(it);
  }
  for (const Source& s : sources) {
    if (!s.playing) continue;
    const Key key{s.object, s.id};
    auto it = held_.find(key);
    if (it == held_.end()) {
      const int channel = free_channel();
      // Nothing is stored for this source, so the next sync() tries again if it is still playing.
      if (channel < 0) continue;  // the mixer has no more channels to give
      busy_[static_cast<std::size_t>(channel)] = true;
      it = held_.emplace(key, Held{}).first;
      it->second.channel = channel;
      start(s, it->second);
      continue;
    }
    Held& h = it->second;
    // The play count catches a restart of the same clip, which clip and loop alone would not show.
    if (s.play_count != h.play_count || s.clip != h.clip || s.loop != h.loop) {
      mixer_.halt(h.channel);
      start(s, h);
      continue;
    }
    if (h.waiting) {
      // Tries again with this frame's values, so volume or pitch changes made during the wait are
      // picked up.
      start(s, h);
      continue;
    }
    if (s.volume != h.volume) {
      h.volume = s.volume;
      mixer_.set_volume(h.channel, s.volume);
    }
    if (s.loop && s.pitch != h.pitch) {
      h.pitch = s.pitch;
      mixer_.set_pitch(h.channel, s.pitch);
    }
  }
}

}  // namespace lp
