// The game's progress (coins, unlocked levels, owned cars...): a persistent
// key-value store of 32-bit ints and floats in <data dir>/progress.db, SQLite.
//
// Every write is committed before set_* returns, so it outlives the game being
// killed right after; every later read sees it. A power loss may roll back the
// last few writes but leaves the file sound. A write the database refuses
// (disk full, another process holding the lock) logs one error line and still
// reads back for the rest of the run. Keys are never deleted.
//
// A key holds whichever kind was written last. As in engine preference stores,
// reading an int key as a float, or a float key as an int, gives the default.
//
// Not thread-safe: use it from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/log.h"

namespace lp {

class Store {
 public:
  // Opens dir/progress.db, creating dir (with parents) and the file as needed.
  // A file that is not a sound progress database of ours is moved aside to
  // progress.db.broken-<UTC time> (one error line) and a fresh one started.
  // When no file can be kept at all the store works in memory for this run
  // (one error line), so the game always starts. Never null. `log` must
  // outlive the store.
  static std::unique_ptr<Store> open(const std::filesystem::path& dir, Log& log);

  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int get_int(std::string_view key, int def = 0) const;
  float get_float(std::string_view key, float def = 0.0f) const;
  bool has_key(std::string_view key) const;  // of either kind

  void set_int(std::string_view key, int v);
  void set_float(std::string_view key, float v);  // exact; infinities kept, NaN reads back as NaN

  // False when progress ends with this run: the store fell back to memory, or
  // the file can be read but not written.
  bool persistent() const;

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace lp
