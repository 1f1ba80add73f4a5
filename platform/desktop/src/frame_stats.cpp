/*
 * Collects frame timings per scene and prints them as medians, 99th percentiles and maxima.
 * Samples are kept whole and sorted only when printing, so adding stays cheap while memory grows
 * with each frame.
 */
#include "platform/desktop/frame_stats.h"

#include <algorithm>
#include <chrono>
#include <ostream>

namespace lp {

namespace {

// The value below which `share` of the samples lie (nearest rank).
double percentile(std::vector<double> v, double share) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Four samples at share 0.5 give 0.5 * 3 + 0.5 = 2, the upper of the middle two; share 1.0 gives
  // the largest.
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(rank, v.size() - 1)];
}

}  // namespace

void FrameStats::add(int scene, const FrameTimes& t) {
  Samples& s = by_scene_[scene];
  // Must come before the push below: an empty list marks the scene's first sample.
  if (s.frame.empty()) {
    s.first_at_ms = std::chrono::duration<double, std::milli>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
  }
  // The very first frame over all scenes is left out of `longest`, but still enters the
  // percentiles.
  if (first_seen_) s.longest = std::max(s.longest, t.total());
  first_seen_ = true;
  s.frame.push_back(t.total());
  s.step.push_back(t.step);
  s.draw.push_back(t.draw);
  s.present.push_back(t.present);
  // Frames not presented would drag these medians down; the list's size also serves as the
  // presented count.
  if (t.presented) {
    s.triangles.push_back(t.triangles);
    s.calls.push_back(t.calls);
  }
}

void FrameStats::print(std::ostream& out) const {
  for (const auto& [scene, s] : by_scene_) {
    out << "scene " << scene << ": " << s.frame.size() << " frames, median "
        << percentile(s.frame, 0.5) << " ms, p99 " << percentile(s.frame, 0.99) << " ms, longest "
        << s.longest << " ms (medians: step " << percentile(s.step, 0.5) << ", draw "
        << percentile(s.draw, 0.5) << ", present " << percentile(s.present, 0.5) << " ms); "
        << s.calls.size() << " presented, triangles " << percentile(s.triangles, 0.5) << " (most "
        << percentile(s.triangles, 1.0) << "), geometry calls " << percentile(s.calls, 0.5)
        << " (most " << percentile(s.calls, 1.0) << ")\n";
  }
  // The default six digits would round off milliseconds in a large clock reading.
  const auto old = out.precision(12);
  for (const auto& [scene, s] : by_scene_) {
    out << "scene " << scene << ": first frame presented at " << s.first_at_ms
        << " ms (monotonic clock)\n";
  }
  out.precision(old);
}

}  // namespace lp
