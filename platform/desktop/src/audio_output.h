// AudioOutput: the game's sound through SDL_mixer. At start it opens the
// sound device and has a worker thread make every clip (SoundSynth, about
// 0.3 s of work that the first frame need not wait for; a clip played
// before it is made waits for it); each frame it mirrors the world's audio
// sources onto the mixer's channels. Without a device the game plays
// silent, with one log line saying why.
#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/src/audio_mirror.h"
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

  int channels() const override;
  void allocate_channels(int count) override;
  bool play(int channel, const std::string& clip, bool loop) override;
  void halt(int channel) override;
  void set_volume(int channel, float volume) override;

  Log& log_;
  bool open_ = false;
  std::array<Clip, SoundSynth::kSoundCount> clips_;
  std::jthread maker_;  // makes the clips in order; stops between clips when asked
  AudioMirror mirror_{*this};
};

}  // namespace lp
