// Starting SDL's video once a run: the display probe and the window share it.
#pragma once

#include <string>

namespace lp {

// Starts SDL's video subsystem if it is not running; false with `error` set
// if it cannot. Before the first start, gives Mesa's software rasteriser
// (llvmpipe) no more threads than the cores the process may run on: it
// counts the machine's cores, so a game pinned to two ran 15 threads on
// them (p99 of a parking level's frames 230 ms on 2 cores). A cap the user
// set (LP_NUM_THREADS) stands; GPU drivers ignore it.
//
// The game takes no typed text, so X11's input method gets no compose
// table while video starts: reading the locale's (about 6,000 lines for
// en_US.UTF-8) took about 10 ms of a 40 ms video start. The player's own
// XCOMPOSEFILE is put back at once, for the browser a link opens.
//
// Meanwhile a software GL driver loads on a thread of its own
// (gl_driver_preload.h), ready for the window's renderer.
bool start_video(std::string& error);

// The most threads the software rasteriser gets: on 15 cores a parking
// level's frame p99 is 12 ms with 15 or 8 threads and 20 ms with 4.
inline constexpr int kSoftwareRasterThreads = 16;

}  // namespace lp
