#include "platform/desktop/src/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/desktop/src/behind_frames.h"
#include "platform/engine/log.h"

namespace lp {

namespace {
constexpr int kChannels = 16;        // mixer channels at start; more when sources need them
constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
}  // namespace

void AudioOutput::ChunkFree::operator()(Mix_Chunk* c) const {
  // A chunk from Mix_QuickLoad_RAW does not own its sample memory, so this frees the chunk alone;
  // the samples belong to the Clip's vector.
  Mix_FreeChunk(c);
}

AudioOutput::AudioOutput(Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.warning(std::string("audio: no sound device (") + SDL_GetError() +
                 "); the game plays silent");
    return;
  }
  // No format changes allowed: SDL converts, and the clips are made in
  // exactly the format the mixer mixes. Mono, as the clips are: SDL spreads
  // it over the device's speakers, and a clip plays from the samples the
  // worker made, with no second copy of it per speaker.
  if (Mix_OpenAudioDevice(SoundSynth::kSampleRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) !=
      0) {
    log_.warning(std::string("audio: no sound device (") + Mix_GetError() +
                 "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  std::vector<std::promise<std::vector<std::int16_t>>> promises(SoundSynth::kSoundCount);
  for (std::size_t i = 0; i < clips_.size(); ++i) clips_[i].made = promises[i].get_future();
  maker_ = std::jthread([promises = std::move(promises)](std::stop_token stop) mutable {
    run_behind_frames();
    for (std::size_t i = 0; i < promises.size() && !stop.stop_requested(); ++i)
      promises[i].set_value(SoundSynth::make(static_cast<SoundSynth::Sound>(i)));
  });
  const char* driver = SDL_GetCurrentAudioDriver();
  log_.info(std::string("audio: playing through SDL's ") + (driver ? driver : "unnamed") +
            " driver");
}

AudioOutput::~AudioOutput() {
  if (!open_) return;
  maker_ = {};  // stops the worker after the clip it is making, and joins it
  Mix_HaltChannel(-1);
  // Chunks are freed while the mixer is still open and after all channels have halted, so nothing
  // plays from them. Left to the members' own destruction, they would be freed after
  // Mix_CloseAudio.
  for (Clip& c : clips_) c.chunk.reset();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::mirror(const World& world) {
  if (open_) mirror_.sync(AudioMirror::gather(world));
}

int AudioOutput::channels() const {
  // An argument of -1 makes SDL_mixer report the channel count without changing it.
  return Mix_AllocateChannels(-1);
}

void AudioOutput::allocate_channels(int count) {
  Mix_AllocateChannels(count);
}

Mix_Chunk* AudioOutput::chunk(SoundSynth::Sound sound) {
  Clip& c = clips_[static_cast<std::size_t>(sound)];
  if (c.made.valid()) {
    c.samples = c.made.get();
    c.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                    static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t))));
  }
  return c.chunk.get();
}

bool AudioOutput::made(const std::string& clip) const {
  const Clip& c = clips_[static_cast<std::size_t>(SoundSynth::sound_for(clip))];
  return !c.made.valid() || c.made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AudioOutput::Bend& AudioOutput::bend_of(int channel) {
  const auto i = static_cast<std::size_t>(channel);
  if (bends_.size() <= i) bends_.resize(i + 1);
  if (!bends_[i]) bends_[i] = std::make_unique<Bend>();
  return *bends_[i];
}

void AudioOutput::bend(int /*channel*/, void* stream, int bytes, void* bend) {
  Bend& b = *static_cast<Bend*>(bend);
  b.loop.read(
      b.clip, b.rate.load(std::memory_order_relaxed),
      {static_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

bool AudioOutput::play(int channel, const std::string& clip, bool loop) {
  const SoundSynth::Sound sound = SoundSynth::sound_for(clip);
  Mix_Chunk* chunk = this->chunk(sound);
  if (!chunk) {
    log_.warning("audio: clip \"" + clip + "\" cannot be played");
    return false;
  }
  // No effect left from a loop before reads the channel while it is set up.
  Mix_UnregisterAllEffects(channel);
  if (loop) {
    Bend& b = bend_of(channel);
    b.clip = clips_[static_cast<std::size_t>(sound)].samples;
    b.loop.restart();
  }
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log_.warning("audio: clip \"" + clip + "\" cannot be played (" + Mix_GetError() + ")");
    return false;
  }
  // Registered once playing, as a start ends the effects a channel had: until then the loop
  // plays as made, for a buffer at most (23 ms).
  if (loop && Mix_RegisterEffect(channel, &AudioOutput::bend, nullptr, &bend_of(channel)) == 0) {
    log_.warning("audio: clip \"" + clip + "\" plays at one pitch (" + Mix_GetError() + ")");
  }
  return true;
}

void AudioOutput::set_pitch(int channel, float pitch) {
  bend_of(channel).rate.store(pitch, std::memory_order_relaxed);
}

void AudioOutput::halt(int channel) {
  Mix_HaltChannel(channel);
}

void AudioOutput::set_volume(int channel, float volume) {
  // Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64; values outside the range are clamped
  // first.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) *
                                                   static_cast<float>(MIX_MAX_VOLUME))));
}

}  // namespace lp
