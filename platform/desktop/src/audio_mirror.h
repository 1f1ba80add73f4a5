// AudioMirror: keeps a mixer's channels in step with the game's audio
// sources, once a frame. A playing source holds one channel while it plays;
// a source that starts (or starts again: Play while playing) starts its clip
// from the beginning, one that stops or goes away frees its channel, and a
// volume or pitch change reaches the channel at once. A source whose clip is
// still being made holds its channel silent until the clip is there.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/object_ref.h"

namespace lp {

class World;

class AudioMirror {
 public:
  // What the mirror drives: an SDL_mixer device in the shell, a recorder in tests.
  class Mixer {
   public:
    virtual ~Mixer() = default;
    virtual int channels() const = 0;
    // Grows the channel count to `count`.
    virtual void allocate_channels(int count) = 0;
    // Starts `clip` on `channel` from its beginning, repeating when `loop`;
    // false if it cannot be played.
    virtual bool play(int channel, const std::string& clip, bool loop) = 0;
    virtual void halt(int channel) = 0;
    virtual void set_volume(int channel, float volume) = 0;  // 0..1
    // The playback rate of the looping clip on `channel` (1.0 as made, AudioSource::kMinPitch
    // to kMaxPitch); asked for before a loop starts and when its source's pitch changes.
    virtual void set_pitch(int channel, float pitch) = 0;
    // Whether `clip` is made and plays at once. A clip still being made is started in the
    // first sync after it is, rather than holding up the frame that asked for it.
    virtual bool made(const std::string& /*clip*/) const { return true; }
  };

  // One audio source as the frame left it.
  struct Source {
    ObjectId object;           // the source's object
    const void* id = nullptr;  // the source itself: an object may have several
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // playback rate, within AudioSource's limits
    bool loop = false;
    bool playing = false;
    std::uint64_t play_count = 0;  // grows with every Play
  };

  explicit AudioMirror(Mixer& mixer) : mixer_(mixer) {}
  // Every live AudioSource of the world, in hierarchy order.
  static std::vector<Source> gather(const World& world);
  void sync(const std::vector<Source>& sources);
  // Sources holding a channel now.
  std::size_t playing() const { return held_.size(); }

 private:
  using Key = std::pair<ObjectId, const void*>;
  struct Held {
    int channel = -1;
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    std::uint64_t play_count = 0;
    bool waiting = false;  // for its clip to be made
  };
  int free_channel();
  void start(const Source& s, Held& h);

  Mixer& mixer_;
  std::map<Key, Held> held_;
  std::vector<bool> busy_;  // by channel
};

}  // namespace lp
