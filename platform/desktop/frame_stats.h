// FrameStats: where a windowed run's frames went, kept by scene, for the
// figures `lplate --bench-frames` and `--frame-times` print.
#pragma once

#include <iosfwd>
#include <map>
#include <vector>

namespace lp {

// One frame's time in milliseconds: input and the game's step; building
// the picture (the 3D view, the UI, the ads); handing it to the display.
struct FrameTimes {
  double step = 0, draw = 0, present = 0;
  double total() const { return step + draw + present; }
};

class FrameStats {
 public:
  void add(int scene, const FrameTimes& t);
  // One line a scene, in build-index order: frames, median and 99th
  // percentile of the whole frame, medians of its three parts; then when the
  // scene's first frame was presented, in ms of the system's monotonic clock
  // (CLOCK_MONOTONIC), for a harness that took the clock at exec.
  void print(std::ostream& out) const;

 private:
  struct Samples {
    std::vector<double> frame, step, draw, present;
    double first_at_ms = 0.0;
  };
  std::map<int, Samples> by_scene_;
};

}  // namespace lp
