// PitchedLoop: reads a looping clip at a playback rate (2.0 an octave up), going on from where
// the last read stopped, so that a rate that changes from one read to the next bends the note
// without a break. Between two samples of the clip it interpolates linearly: at the rates a
// note is bent to (about 0.5 to 3) that is clean enough for an engine's low partials.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lp {

class PitchedLoop {
 public:
  // Fills `out` from `clip` (which must not be empty) at `rate` (above 0).
  void read(std::span<const std::int16_t> clip, double rate, std::span<std::int16_t> out);
  // From the clip's first sample again.
  void restart() { position_ = 0.0; }

 private:
  double position_ = 0.0;  // samples into the clip, 0 .. its size
};

}  // namespace lp
