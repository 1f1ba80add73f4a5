// The game's progress (coins, unlocked levels, owned cars...): a persistent
// key-value store of 32-bit ints and floats in <data dir>/progress.db, SQLite.
//
// Every write is committed before set_* returns, so it outlives the game being
// killed right after; every later read sees it. A power loss may roll back the
// last few writes but leaves the file sound. Writes that change several keys
// at once go through a Batch, so that a kill leaves all of them or none.
//
// A write the database refuses (disk full, an I/O error, another process
// holding the lock) still reads back for the rest of the run and is saved
// with the next write that succeeds; the first refusal of each kind says so in
// one log line, and closing the store says how many were refused and which
// values, if any, never reached the file. Keys are never deleted.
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
  // Only a file SQLite cannot read as a progress database of ours (not a
  // database, another program's, a damaged structure) is moved aside, to
  // progress.db.broken-<UTC time>, and a fresh one started. Anything else
  // that is wrong (a value out of range, a read-only file or folder, no
  // permission, an I/O error, a lock held by another process, a newer
  // version's file) leaves the file where it is, reads what can be read and
  // goes on in memory where it cannot write. Triggers, views and indexes
  // that the game did not make are dropped before its first write (a trigger
  // or an index runs on the game's writes, and could delete or refuse them;
  // none holds data); a table it did not make holds data and is kept. Where
  // they cannot be dropped, the file is only read. Each case says in one line
  // what is wrong, what is kept and whether this run's progress will be saved.
  // Never null; the game always starts. `log` must outlive the store.
  static std::unique_ptr<Store> open(const std::filesystem::path& dir, Log& log);

  // Saves what is still waiting, checkpoints the log into the file, and says
  // what could not be saved.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int get_int(std::string_view key, int def = 0) const;
  float get_float(std::string_view key, float def = 0.0f) const;
  bool has_key(std::string_view key) const;  // of either kind

  void set_int(std::string_view key, int v);
  void set_float(std::string_view key, float v);  // exact; infinities kept, NaN reads back as NaN

  // False when progress ends with this run: there is no file this run can
  // write (the store works in memory, or the file can be read but not written).
  bool persistent() const;
  // Whether every value written so far is in the file: false while a batch
  // is open, while refused writes wait, and for a store that is not persistent.
  bool all_saved() const;

  // Writes that reach the file together or not at all. While a batch is open
  // set_* are held (reads see them at once) until commit() saves them all in
  // one transaction; a batch that ends without commit() (an operation left by
  // an exception) drops them, and reads see the values from before it. A
  // batch opened while another is open joins it: the outermost one commits.
  class Batch {
   public:
    explicit Batch(Store& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    void commit();

   private:
    Store& store_;
    bool outermost_;
    bool done_ = false;
  };

 private:
  struct Impl;
  explicit Store(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace lp
