// AudioOutput: the game's sound through SDL_mixer. At start it opens the
// sound device and has a worker thread make every clip (SoundSynth, about
// 0.3 s of work, and more than the splash's 1.5 s on a loaded machine, that no
// frame waits for: a clip played before it is made starts once it is); each frame it mirrors the
// world's audio sources onto the mixer's channels. A looping clip plays through its channel's
// PitchedLoop, so that its source's pitch bends it as it plays. Without a device the game plays
// silent, with one log line saying why.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/src/audio_mirror.h"
#include "platform/desktop/src/pitched_loop.h"
#include "platform/desktop/src/sound_synth.h"

struct Mix_Chunk;

namespace lp {

class Log;
class World;

class AudioOutput final : private AudioMirror::Mixer {
 public:
  explicit AudioOutput(Log& log);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool open() const { return open_; }
  void mirror(const World& world);

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const;
  };
  // A clip in the device's format; the chunk plays from `samples`. Until
  // first played, the worker's samples are still to come in `made`.
  struct Clip {
    std::future<std::vector<std::int16_t>> made;
    std::vector<std::int16_t> samples;
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
  };
  Mix_Chunk* chunk(SoundSynth::Sound sound);
  // What a looping channel plays instead of its chunk's samples as they are; the mixer's
  // thread reads it while the channel plays, and only `rate` changes meanwhile.
  struct Bend {
    std::span<const std::int16_t> clip;
    std::atomic<double> rate{1.0};
    PitchedLoop loop;
  };
  static void bend(int channel, void* stream, int bytes, void* bend);

  int channels() const override;
  void allocate_channels(int count) override;
  bool play(int channel, const std::string& clip, bool loop) override;
  void halt(int channel) override;
  void set_volume(int channel, float volume) override;
  void set_pitch(int channel, float pitch) override;
  bool made(const std::string& clip) const override;
  Bend& bend_of(int channel);

  Log& log_;
  bool open_ = false;
  std::array<Clip, SoundSynth::kSoundCount> clips_;
  std::vector<std::unique_ptr<Bend>> bends_;  // by channel; each stays where it is while used
  std::jthread maker_;  // makes the clips in order; stops between clips when asked
  AudioMirror mirror_{*this};
};

}  // namespace lp
