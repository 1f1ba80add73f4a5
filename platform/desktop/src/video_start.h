// Starting SDL's video once a run: the display probe and the window share it.
#pragma once

#include <string>

namespace lp {

// Starts SDL's video subsystem if it is not running; false with `error` set
// if it cannot. Before the first start, caps the threads of Mesa's software
// rasteriser (llvmpipe), which otherwise takes one a core: a 1280x720 frame
// of flat polygons needs few, and the rest only cost the machine. A cap the
// user set (LP_NUM_THREADS) stands; GPU drivers ignore it.
bool start_video(std::string& error);

// Threads the software rasteriser gets at most, and never more than the cores
// the process may run on: a phone-sized scene of flat polygons fills in a
// few milliseconds on four, and more threads only wait on each other.
inline constexpr int kSoftwareRasterThreads = 4;

}  // namespace lp
