#include "platform/desktop/src/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace lp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = SoundSynth::kSampleRate;

using Buffer = std::vector<double>;

// Rounds to the nearest sample, so 0.05 s gives 2205. The result is unsigned, so `seconds` must
// not be negative.
std::size_t samples_for(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Equal temperament: 12 steps double the frequency and negative steps lower it. 220 Hz raised by 3
// steps is about 261.63 Hz.
double semitones(double hz, double steps) {
  return hz * std::pow(2.0, steps / 12.0);
}

// One tone: a glide from f0 to f1 over its length, shaped by a linear
// attack, an exponential decay and a linear release that ends in silence,
// so that a tone never starts or stops with a click.
struct Voice {
  double f0 = 440.0;  // Hz at the start
  double f1 = 440.0;  // Hz at the end
  // Counts only against the other voices of the same sound, since to_pcm() rescales the finished
  // mix.
  double amp = 1.0;
  std::vector<double> harmonics = {1.0};  // weight of the 1st, 2nd, ... harmonic
  double attack = 0.005;                  // s
  double release = 0.02;                  // s
  double decay = 0.0;                     // 1/s after the attack; 0 holds
  // From 0 to 1: at 0 the noise source is not drawn from, at 1 the harmonics are silent.
  double noise = 0.0;                     // share of filtered noise in the tone
};

// The same noise every start: the sounds do not change between runs.
class NoiseSource {
 public:
  // A linear congruential generator that relies on 32-bit wrap-around. The low 8 bits, the least
  // random ones, are dropped; the remaining 24 bits divided by 2^23 give 0 up to just under 2,
  // shifted to -1 up to just under 1.
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545f491u;
};

// Adds the tone to what the buffer already holds, so voices may overlap. A tone that would run
// past the end is shortened before its envelope is worked out, so it still fades out inside the
// buffer; one that starts at or after the end adds nothing.
void add(Buffer& b, double at_s, double seconds, const Voice& v, NoiseSource& noise) {
  const std::size_t at = samples_for(at_s);
  const std::size_t n = std::min(samples_for(seconds), b.size() > at ? b.size() - at : 0);
  if (n < 2) return;
  // Attack and release last at least one sample, which keeps the divisions below from dividing by
  // zero, and at most half the tone each, so that they do not overlap in a short one.
  const double na = std::max(1.0, std::min(v.attack * kRate, static_cast<double>(n) / 2));
  const double nr = std::max(1.0, std::min(v.release * kRate, static_cast<double>(n) / 2));
  double phase = 0.0;
  double low = 0.0;  // noise through a one-pole low-pass, about 2 kHz
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i);
    double s = 0.0;
    // Index k stands for harmonic k + 1, so a harmonic left out needs a 0.0 to hold its place.
    for (std::size_t k = 0; k < v.harmonics.size(); ++k) {
      s += v.harmonics[k] * std::sin(static_cast<double>(k + 1) * phase);
    }
    if (v.noise > 0.0) {
      // The low-pass takes away much of the noise's level; the factor 2.0 below gives part of it
      // back.
      low += 0.25 * (noise.next() - low);
      s = s * (1.0 - v.noise) + low * 2.0 * v.noise;
    }
    // Zero at the first sample and again at the last, where n - 1 - i is 0.
    double env = std::min(1.0, x / na) * std::min(1.0, static_cast<double>(n - 1 - i) / nr);
    // Decay counts from the end of the attack, in seconds: at 90 a tone is down to about 41% after
    // 10 ms.
    if (v.decay > 0.0 && x > na) env *= std::exp(-v.decay * (x - na) / kRate);
    b[at + i] += v.amp * env * s;
    // The phase is summed step by step because the pitch moves: sin(2 pi f t) with a changing f
    // would glide too far. Wrapping at 2 pi is inaudible since every harmonic is a whole multiple
    // of the phase.
    const double f = v.f0 + (v.f1 - v.f0) * x / static_cast<double>(n);
    phase = std::fmod(phase + 2.0 * kPi * f / kRate, 2.0 * kPi);
  }
}

// Scaled so that the loudest sample is `level` of kPeak.
std::vector<std::int16_t> to_pcm(const Buffer& b, double level) {
  double peak = 0.0;
  for (double s : b) peak = std::max(peak, std::abs(s));
  // At level 1.0 the loudest sample becomes 0.7 * 32767, about 22937, so levels up to 1 fit 16
  // bits. An all-zero buffer gets factor 0 instead of a division by zero. Making one voice louder
  // can therefore make the others in the sound quieter.
  const double k = peak > 0.0 ? level * SoundSynth::kPeak * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> out(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    out[i] = static_cast<std::int16_t>(std::lround(b[i] * k));
  }
  return out;
}

// Decay 90 leaves about 1% of the tone by the end of its 50 ms, so the short release has little
// left to fade.
std::vector<std::int16_t> click() {
  NoiseSource noise;
  Buffer b(samples_for(0.05));
  add(b, 0.0, 0.05,
      {.f0 = 1800,
       .f1 = 1200,
       .harmonics = {1.0, 0.3},
       .attack = 0.001,
       .release = 0.005,
       .decay = 90.0,
       .noise = 0.2},
      noise);
  return to_pcm(b, 0.8);
}

// The indicator relay: a short dry knock, lower and softer than a button's click.
std::vector<std::int16_t> tick() {
  NoiseSource noise;
  Buffer b(samples_for(0.04));
  add(b, 0.0, 0.04,
      {.f0 = 900,
       .f1 = 600,
       .harmonics = {1.0, 0.5, 0.2},
       .attack = 0.0005,
       .release = 0.005,
       .decay = 140.0,
       .noise = 0.35},
      noise);
  // Peaks at 0.55 * 0.7 = 0.385 of full scale, against 0.56 for click().
  return to_pcm(b, 0.55);
}

std::vector<std::int16_t> unlock() {
  NoiseSource noise;
  Buffer b(samples_for(1.2));
  // Odd harmonics only: the 1st, 3rd and 5th.
  const std::vector<double> bell = {1.0, 0.0, 0.4, 0.0, 0.2};
  const std::array<double, 3> notes = {659.26, 880.0, 1318.51};  // E5 A5 E6
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The notes start 0.12 s apart and ring over each other; the last runs from 0.24 to 1.14 s,
    // inside the 1.2 s buffer.
    add(b, 0.12 * static_cast<double>(i), 0.9,
        {.f0 = notes[i],
         .f1 = notes[i],
         .harmonics = bell,
         .attack = 0.003,
         .release = 0.2,
         .decay = 3.5},
        noise);
  }
  return to_pcm(b, 1.0);
}

// Shared by engine_start() and engine_hum(), so the running engine keeps the tone colour it
// started with.
const std::vector<double> kEngineHarmonics = {1.0, 0.7, 0.45, 0.3, 0.15, 0.1};

std::vector<std::int16_t> engine_start() {
  NoiseSource noise;
  Buffer b(samples_for(1.5));
  // The starter cranks (a whine with bursts of noise), the engine catches,
  // revs up and settles towards idle.
  for (int i = 0; i < 7; ++i) {
    // Bursts of 0.07 s every 0.08 s leave 10 ms gaps; the seventh ends at 0.55 s, just where the
    // engine voice below comes in.
    add(b, 0.08 * i, 0.07,
        {.f0 = 170,
         .f1 = 190,
         .amp = 0.5,
         .harmonics = {1.0, 0.5},
         .attack = 0.005,
         .release = 0.03,
         .noise = 0.6},
        noise);
  }
  // 0.55 + 0.95 s fills the buffer exactly; a longer voice would be cut and its release would
  // start earlier.
  add(b, 0.55, 0.95,
      {.f0 = 38,
       .f1 = 62,
       .harmonics = kEngineHarmonics,
       .attack = 0.04,
       .release = 0.35,
       .noise = 0.1},
      noise);
  return to_pcm(b, 0.9);
}

// One second at idle: whole cycles of every partial, so it loops.
std::vector<std::int16_t> engine_hum() {
  // Written without add(), whose attack and release would be heard as a dip at every repeat.
  Buffer b(samples_for(1.0));
  // Must stay a whole number of Hz, as must kThrob: over one second each partial (50 to 300 Hz)
  // and the throb then complete whole cycles, and the sample after the last would equal the first.
  constexpr double kFiring = 50.0;  // Hz, the hum's fundamental
  constexpr double kThrob = 4.0;    // Hz, the slow beat of the cylinders
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = 0.0;
    for (std::size_t k = 0; k < kEngineHarmonics.size(); ++k) {
      s += kEngineHarmonics[k] * std::sin(2.0 * kPi * kFiring * static_cast<double>(k + 1) * t);
    }
    // The throb moves the volume between 0.7 and 1.0.
    b[i] = s * (0.85 + 0.15 * std::sin(2.0 * kPi * kThrob * t));
  }
  return to_pcm(b, 0.7);
}

std::vector<std::int16_t> hit() {
  NoiseSource noise;
  Buffer b(samples_for(0.4));
  // Two layers start together: a falling thud from 120 to 40 Hz, and over it a shorter burst that
  // is nine tenths noise.
  add(b, 0.0, 0.4,
      {.f0 = 120,
       .f1 = 40,
       .harmonics = {1.0, 0.5, 0.25},
       .attack = 0.002,
       .release = 0.08,
       .decay = 10.0},
      noise);
  add(b, 0.0, 0.25,
      {.f0 = 300,
       .f1 = 200,
       .amp = 0.8,
       .attack = 0.001,
       .release = 0.05,
       .decay = 25.0,
       .noise = 0.9},
      noise);
  return to_pcm(b, 1.0);
}

// The car's body against something: a dull low knock with a short crunch of noise, heavier
// and lower than the hit cue. Its loudness is the source's (DrivingSounds scales it).
std::vector<std::int16_t> thud() {
  NoiseSource noise;
  Buffer b(samples_for(0.35));
  add(b, 0.0, 0.35,
      {.f0 = 85,
       .f1 = 38,
       .harmonics = {1.0, 0.6, 0.3, 0.1},
       .attack = 0.002,
       .release = 0.08,
       .decay = 12.0},
      noise);
  add(b, 0.0, 0.12,
      {.f0 = 180,
       .f1 = 120,
       .amp = 0.7,
       .attack = 0.001,
       .release = 0.04,
       .decay = 35.0,
       .noise = 0.95},
      noise);
  return to_pcm(b, 1.0);
}

// Tyres sliding on tarmac: a hiss of noise in a band round 1 kHz with a slow roughness. One
// second, its last tenth faded into its first so that the loop has no seam.
std::vector<std::int16_t> scrub() {
  NoiseSource noise;
  const std::size_t n = samples_for(1.0), fade = samples_for(0.1);
  Buffer raw(n + fade);
  double low = 0.0, lower = 0.0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    low += 0.35 * (noise.next() - low);  // below about 3 kHz
    lower += 0.06 * (low - lower);       // the rumble below about 400 Hz, taken out
    raw[i] = (low - lower) * (0.8 + 0.2 * std::sin(2.0 * kPi * 7.0 * t));
  }
  Buffer b(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double into = i < fade ? static_cast<double>(i) / static_cast<double>(fade) : 1.0;
    b[i] = raw[i] * into + (i < fade ? raw[n + i] * (1.0 - into) : 0.0);
  }
  return to_pcm(b, 0.6);
}

// Brakes at a hard stop: a high, wavering whine with a rasp of noise, dying away in under a
// second (about the time a hard stop from speed takes).
std::vector<std::int16_t> squeal() {
  Buffer b(samples_for(0.8));
  NoiseSource noise;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env =
        std::min(1.0, t / 0.03) * std::exp(-2.5 * t) * std::min(1.0, (0.8 - t) / 0.1);
    // 2.2 kHz falling a little as the car slows, with a 9 Hz waver.
    const double phase =
        2.0 * kPi * (2200.0 * t - 150.0 * t * t) + 0.6 * std::sin(2.0 * kPi * 9.0 * t);
    b[i] = env * (std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.15 * noise.next());
  }
  return to_pcm(b, 0.7);
}

std::vector<std::int16_t> checkpoint() {
  NoiseSource noise;
  Buffer b(samples_for(0.4));
  add(b, 0.0, 0.12, {.f0 = 880, .f1 = 880, .harmonics = {1.0, 0.3}, .release = 0.03}, noise);
  // Starts 10 ms after the first note has ended and stops at 0.38 s, inside the buffer.
  add(b, 0.13, 0.25,
      {.f0 = 1318.51, .f1 = 1318.51, .harmonics = {1.0, 0.3}, .release = 0.1, .decay = 4.0}, noise);
  return to_pcm(b, 0.8);
}

std::vector<std::int16_t> finish() {
  NoiseSource noise;
  Buffer b(samples_for(2.5));
  const std::vector<double> brass = {1.0, 0.6, 0.4, 0.25, 0.15};
  const std::array<double, 4> run = {523.25, 659.26, 783.99, 1046.5};  // C5 E5 G5 C6
  for (std::size_t i = 0; i < run.size(); ++i) {
    add(b, 0.12 * static_cast<double>(i), 0.4,
        {.f0 = run[i], .f1 = run[i], .amp = 0.8, .harmonics = brass, .release = 0.1, .decay = 3.0},
        noise);
  }
  // The run's lower three notes return as a held chord at 0.55 s, under the last note of the run,
  // which sounds until 0.76 s. The chord ends with the buffer at 2.5 s.
  for (double f : {523.25, 659.26, 783.99}) {
    add(b, 0.55, 1.95,
        {.f0 = f,
         .f1 = f,
         .amp = 0.6,
         .harmonics = brass,
         .attack = 0.02,
         .release = 0.6,
         .decay = 1.2},
        noise);
  }
  return to_pcm(b, 0.9);
}

std::vector<std::int16_t> horn() {
  NoiseSource noise;
  Buffer b(samples_for(0.7));
  const std::vector<double> reed = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
  for (double f : {415.3, 523.25}) {  // a major third, as car horns sound
    // No decay, so the horn holds its full level until the release.
    add(b, 0.0, 0.7, {.f0 = f, .f1 = f, .harmonics = reed, .attack = 0.02, .release = 0.06}, noise);
  }
  return to_pcm(b, 0.9);
}

std::vector<std::int16_t> blip() {
  NoiseSource noise;
  Buffer b(samples_for(0.12));
  add(b, 0.0, 0.12, {.f0 = 660, .f1 = 660, .harmonics = {1.0, 0.2}, .decay = 10.0}, noise);
  return to_pcm(b, 0.7);
}

// A tune of 32 eighth notes (four bars of 4/4) over a bass line of one note
// a beat. Every note ends in silence inside the loop, so the loop has no seam.
constexpr int kRest = 99;
// Both markers lie well outside the steps the melodies use (-3 to 12), so they cannot be taken for
// notes.
constexpr int kHold = 98;  // the note before goes on
struct Tune {
  double bpm;                  // a divisor of 44100 * 30, so that an eighth is whole samples
  double root_hz;              // the melody's key note
  std::array<int, 32> melody;  // semitones above the root, or kRest / kHold
  // kRest and kHold have no meaning here: music() would play them as pitches.
  std::array<int, 16> bass;    // semitones above the root, played two octaves down
  std::vector<double> lead;    // the melody's harmonics
  bool drums;
};

// Lays the melody, the bass and, if wanted, the drums into one buffer exactly 32 eighths long.
// Each part stops short of its next note, and the last ones short of the buffer's end, which is
// what lets the tune loop.
std::vector<std::int16_t> music(const Tune& tune) {
  NoiseSource noise;
  const double eighth = 30.0 / tune.bpm;  // s
  // At 120 bpm an eighth is 0.25 s or 11025 samples, and the tune 352800 samples or 8 s. With a
  // tempo that gives a fractional eighth, the rounded length would no longer match the note
  // starts, which are worked out in seconds.
  Buffer b(samples_for(eighth) * tune.melody.size());
  for (std::size_t i = 0; i < tune.melody.size(); ++i) {
    const int note = tune.melody[i];
    // A hold was already counted into the length of the note before it; one that follows a rest
    // stays silent.
    if (note == kRest || note == kHold) continue;
    std::size_t len = 1;
    while (i + len < tune.melody.size() && tune.melody[i + len] == kHold) ++len;
    const double f = semitones(tune.root_hz, note);
    // Sounding for 95% of its length leaves a short silence before the next note, and before the
    // seam if it is the last.
    add(b, eighth * static_cast<double>(i), eighth * static_cast<double>(len) * 0.95,
        {.f0 = f,
         .f1 = f,
         .amp = 0.5,
         .harmonics = tune.lead,
         .attack = 0.01,
         .release = 0.05,
         .decay = 1.5},
        noise);
  }
  for (std::size_t beat = 0; beat < tune.bass.size(); ++beat) {
    const double f = semitones(tune.root_hz / 4.0, tune.bass[beat]);
    // A beat is two eighths; the last bass note ends at 31.8 of the 32.
    add(b, eighth * 2.0 * static_cast<double>(beat), eighth * 1.8,
        {.f0 = f,
         .f1 = f,
         .amp = 0.45,
         .harmonics = {1.0, 0.5, 0.2},
         .attack = 0.01,
         .release = 0.06,
         .decay = 2.0},
        noise);
    if (!tune.drums) continue;
    // The drum falls on the first and third beat of each bar, its pitch dropping from 110 to 45
    // Hz.
    if (beat % 2 == 0) {
      add(b, eighth * 2.0 * static_cast<double>(beat), 0.18,
          {.f0 = 110, .f1 = 45, .amp = 0.6, .attack = 0.002, .release = 0.05, .decay = 18.0},
          noise);
    }
    // The off-beat eighth. With noise at 1.0 the sine has no weight, so the 6000 Hz does not shape
    // the sound.
    add(b, eighth * (2.0 * static_cast<double>(beat) + 1.0), 0.05,
        {.f0 = 6000,
         .f1 = 6000,
         .amp = 0.12,
         .attack = 0.001,
         .release = 0.02,
         .decay = 60.0,
         .noise = 1.0},
        noise);
  }
  return to_pcm(b, 0.85);
}

const std::vector<double> kFlute = {1.0, 0.25, 0.1};
const std::vector<double> kSquareish = {1.0, 0.0, 0.3, 0.0, 0.15};
const std::vector<double> kBrassy = {1.0, 0.5, 0.3, 0.15};

}  // namespace

SoundSynth::Sound SoundSynth::sound_for(std::string_view clip) {
  struct Name {
    std::string_view clip;
    Sound sound;
  };
  static constexpr std::array<Name, 21> kNames = {{
      {"click", Sound::kClick},
      {"unlock", Sound::kUnlock},
      {"engine_start", Sound::kEngineStart},
      {"engine", Sound::kEngineHum},
      {"engine_loop", Sound::kEngineHum},
      {"engine_hum", Sound::kEngineHum},
      {"hit", Sound::kHit},
      {"crash", Sound::kHit},
      {"checkpoint", Sound::kCheckpoint},
      {"finish", Sound::kFinish},
      {"finish_music", Sound::kFinish},
      {"horn", Sound::kHorn},
      {"indicator_tick", Sound::kTick},
      {"thud", Sound::kThud},
      {"tyre_scrub", Sound::kScrub},
      {"brake_squeal", Sound::kSqueal},
      {"menu_music", Sound::kMenuMusic},
      {"garage_music", Sound::kGarageMusic},
      {"level_music", Sound::kLevelMusic},
      {"drive_music", Sound::kDriveMusic},
      {"panel_music", Sound::kPanelMusic},
  }};
  for (const Name& n : kNames) {
    if (n.clip == clip) return n.sound;
  }
  return clip.find("music") != std::string_view::npos ? Sound::kLevelMusic : Sound::kBlip;
}

bool SoundSynth::loops(Sound sound) {
  switch (sound) {
    case Sound::kEngineHum:
    case Sound::kScrub:
    case Sound::kMenuMusic:
    case Sound::kGarageMusic:
    case Sound::kLevelMusic:
    case Sound::kDriveMusic:
    case Sound::kPanelMusic:
      return true;
    default:
      return false;
  }
}

std::vector<std::int16_t> SoundSynth::make(Sound sound) {
  switch (sound) {
    case Sound::kClick:
      return click();
    case Sound::kUnlock:
      return unlock();
    case Sound::kEngineStart:
      return engine_start();
    case Sound::kEngineHum:
      return engine_hum();
    case Sound::kHit:
      return hit();
    case Sound::kCheckpoint:
      return checkpoint();
    case Sound::kFinish:
      return finish();
    case Sound::kHorn:
      return horn();
    case Sound::kTick:
      return tick();
    case Sound::kThud:
      return thud();
    case Sound::kScrub:
      return scrub();
    case Sound::kSqueal:
      return squeal();
    case Sound::kMenuMusic:
      return music({105,
                    261.63,
                    {0, 4, 7,  4, 9, 7, 4, 2, 0, 2, 4, 7,  9, 12, 9,     7,
                     5, 9, 12, 9, 7, 4, 2, 4, 0, 4, 7, 12, 9, 7,  kHold, kRest},
                    {0, 0, 7, 7, -3, -3, 4, 4, -7, -7, 0, 0, -5, -5, -5, -5},
                    kFlute,
                    false});
    case Sound::kGarageMusic:
      return music({90,
                    220.0,
                    {0, kHold, 3, 5, 7, kHold, 5, 3, 0,  kHold, kRest, 3, 5, 7,     10,    kHold,
                     7, kHold, 5, 3, 5, kHold, 3, 0, -2, kHold, 0,     3, 0, kHold, kRest, kRest},
                    {0, 0, 0, 0, 5, 5, 5, 5, -2, -2, -2, -2, 7, 7, 0, 0},
                    kFlute,
                    false});
    case Sound::kLevelMusic:
      return music({120,
                    293.66,
                    {0, 2, 4, 7, 4,  2, 0, kRest, 7, 9, 7, 4, 2,  4, 7,     kRest,
                     9, 7, 4, 7, 12, 9, 7, 4,     2, 4, 2, 0, -3, 0, kHold, kRest},
                    {0, 0, 7, 7, 5, 5, 0, 0, -3, -3, 5, 5, 7, 7, 0, 0},
                    kSquareish,
                    true});
    case Sound::kDriveMusic:
      return music({140,
                    246.94,
                    {0, 0, 7,  0, 10, 0, 7,  5, 0, 0, 7, 0,  12, 10,    7,  5,
                     3, 3, 10, 3, 12, 3, 10, 7, 5, 5, 7, 10, 12, kHold, 10, 7},
                    {0, 0, 0, 0, 0, 0, 0, 0, -4, -4, -4, -4, -2, -2, -2, -2},
                    kBrassy,
                    true});
    case Sound::kPanelMusic:
      return music(
          {100,
           196.0,
           {7, kHold, 4, kHold, 5, kHold, 2, kHold, 4, kHold, 0, kHold, 2, kHold, kRest, kRest,
            7, kHold, 9, kHold, 7, kHold, 4, kHold, 2, kHold, 4, kHold, 0, kHold, kRest, kRest},
           {0, 0, 5, 5, 7, 7, 0, 0, 0, 0, 5, 5, 7, 7, 0, 0},
           kFlute,
           false});
    case Sound::kBlip:
      return blip();
  }
  return blip();
}

}  // namespace lp
