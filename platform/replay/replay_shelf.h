// ReplayShelf: the replays/ folder beside the progress store. It keeps the last 20 runs
// (run-000001.lpr and on, the number growing with each run) and the best finished run of
// each level (best-m<mode>-l<level>.lpr: fewest hits, then the shortest time). Each file is
// written to a temporary name, synced and renamed, so a crash leaves the old file or the
// new one whole, never part of one; a torn temporary is never read as a run (see
// decode_replay's checksum) and is removed by the next save.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/replay/replay.h"

namespace lp {

class ReplayShelf {
 public:
  static constexpr int kKeptRuns = 20;

  // `dir` is the replays folder; it is made when the first run is saved.
  ReplayShelf(std::filesystem::path dir, Log& log);

  // Saves a run, drops the oldest beyond kKeptRuns and, when it is a level's best finished
  // run, keeps it as that. A file that cannot be written is said in one warning line; the
  // game goes on.
  void save(const Replay& run);

  std::filesystem::path best_path(int mode, int level) const;
  // The level's best finished run, if there is a readable one.
  std::optional<Replay> best(int mode, int level) const;

  const std::filesystem::path& dir() const { return dir_; }

 private:
  bool write(const std::filesystem::path& file, const std::string& bytes);
  void prune();

  std::filesystem::path dir_;
  Log& log_;
};

// Whether `a` is a better finished run of its level than `b`: fewer hits, then less time.
bool better_run(const ReplayEnd& a, const ReplayEnd& b);

// Reads a replay file whole (at most 16 MiB; none is near it). False with `error` set when it
// cannot be read; the file is only read.
bool read_file_bytes(const std::filesystem::path& file, std::string& bytes, std::string& error);

}  // namespace lp
