// FrameStats: where a windowed run's frames went, kept by scene, for the
// figures `lplate --bench-frames` and `--frame-times` print.
#pragma once

#include <iosfwd>
#include <map>
#include <vector>

namespace lp {

// One frame's time in milliseconds: input and the game's step; building
// the picture (the 3D view, the UI, the ads); handing it to the display.
// A frame that would show what is on screen already is neither drawn nor
// presented. Triangles and SDL_RenderGeometry calls of the 3D view drawn.
struct FrameTimes {
  double step = 0, draw = 0, present = 0;
  bool presented = true;
  int triangles = 0;
  int calls = 0;
  double total() const { return step + draw + present; }
};

class FrameStats {
 public:
  void add(int scene, const FrameTimes& t);
  // One line a scene, in build-index order: frames, median and 99th
  // percentile of the whole frame, its longest frame after the process's
  // first (which opens the window, and is left out: a scene change's stall
  // shows here), medians of its three parts, frames
  // presented, and triangles and geometry calls of a presented frame
  // (median, most); then when the
  // scene's first frame was presented, in ms of the system's monotonic clock
  // (CLOCK_MONOTONIC), for a harness that took the clock at exec.
  void print(std::ostream& out) const;

 private:
  struct Samples {
    std::vector<double> frame, step, draw, present;
    std::vector<double> triangles, calls;  // of presented frames
    double first_at_ms = 0.0;
    double longest = 0.0;  // ms, of the frames after the process's first
  };
  std::map<int, Samples> by_scene_;
  bool first_seen_ = false;
};

}  // namespace lp
