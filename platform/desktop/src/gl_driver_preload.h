// GlDriverPreload: Mesa's GL driver loaded on a thread of its own while SDL's
// video starts.
//
// Where GL draws in software (no GPU render node, or LIBGL_ALWAYS_SOFTWARE
// set), making the window's renderer first loads Mesa's driver and the LLVM
// it compiles shaders with: about 20 ms of reading and relocating 80 MB of
// libraries, on the way to the first frame. Loaded while the video starts
// (30-60 ms, mostly waiting on the X server), the renderer finds it loaded.
// With a GPU, whose driver may not be Mesa's, nothing is loaded.
#pragma once

#include <thread>

namespace lp {

class GlDriverPreload {
 public:
  // Starts the load where it applies.
  GlDriverPreload();
  // Waits for the load to end. The driver stays loaded, as GL keeps it while video runs.
  ~GlDriverPreload() = default;
  GlDriverPreload(const GlDriverPreload&) = delete;
  GlDriverPreload& operator=(const GlDriverPreload&) = delete;

 private:
  std::jthread loader_;
};

}  // namespace lp
