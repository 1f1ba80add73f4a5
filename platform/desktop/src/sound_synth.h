// SoundSynth: the game's sounds and music, made in code when the shell
// starts - mono 16-bit samples at kSampleRate. Clips are chosen by the
// names the scenes give their audio sources ("click", "level_music").
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lp {

class SoundSynth {
 public:
  static constexpr int kSampleRate = 44100;  // Hz
  // Loudest sample any sound reaches, as a fraction of full scale: room
  // left for several channels before the mixer has to clip.
  static constexpr float kPeak = 0.7f;

  enum class Sound {
    kClick,
    kUnlock,
    kEngineStart,
    kEngineHum,
    kHit,
    kCheckpoint,
    kFinish,
    kHorn,
    kTick,    // the indicator's relay
    kThud,    // the car's body hitting something
    kScrub,   // tyres sliding, a loop
    kSqueal,  // brakes at a hard stop
    kMenuMusic,
    kGarageMusic,
    kLevelMusic,
    kDriveMusic,
    kPanelMusic,
    kBlip,  // any other effect's name
  };
  static constexpr int kSoundCount = static_cast<int>(Sound::kBlip) + 1;

  // Unknown names: a tune where the name says "music", else a short blip.
  static Sound sound_for(std::string_view clip);
  // Made to repeat without a seam: its last sample runs on into its first.
  static bool loops(Sound sound);
  static std::vector<std::int16_t> make(Sound sound);
};

}  // namespace lp
