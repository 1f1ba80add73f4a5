// WorldLook: what of the look the 3D view adds beyond the lit shapes, and how smooth its
// edges are. Each extra is drawn blended over what lies below it, and smoothing draws the
// view at twice its width and height: costs in fill time that a software GL driver pays on
// the CPU, so a slow machine may go without (the shapes, their light and the haze stay).
#pragma once

namespace lp {

// Which 3D views are drawn with smoothed edges: each drawn at twice the picture's width and
// height and scaled down, every pixel the mean of four samples.
enum class Smoothing {
  kOff,       // none
  kShowcase,  // only the views whose camera is a showcase (a garage's turntable)
  kAll,       // every view, the driving ones too
};
inline constexpr int kSmoothingCount = 3;

struct WorldLook {
  bool sky = true;      // the sky dome and its clouds, where the camera has a sky
  bool shadows = true;  // the blob shadows
  bool halos = true;    // the glow round lit lamps
  // The grain of the asphalt, the grass and the pavement's slabs: off by default, as a
  // textured fill over most of the picture takes a software renderer on two cores past
  // one 60 Hz frame in the town (painted lines keep their worn texture either way).
  bool ground = false;
  // Off by default: even the garage's turntable alone took its p99 from 6 to 14 ms on four
  // cores where GL draws in software.
  Smoothing smoothing = Smoothing::kOff;
};

}  // namespace lp
