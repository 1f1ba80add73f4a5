// Work the shell does ahead on threads of its own (sprites, sounds) gives way
// to the frames: the main thread and GL's rasterising threads come first on a
// busy core. On four busy cores, sprites made at the default priority beside
// the frames lengthened them by up to 40 ms.
#pragma once

namespace lp {

// The nice value of such a thread (0 the default, 19 the least share of a core).
inline constexpr int kBehindFramesNice = 10;

// Lowers the calling thread to kBehindFramesNice; the threads it starts afterwards inherit it.
void run_behind_frames();

}  // namespace lp
