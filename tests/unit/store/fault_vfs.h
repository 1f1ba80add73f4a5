// Fault injection under the store: an SQLite VFS of our own over the
// system's, registered as the default while it lives, that makes a chosen
// file operation fail as a full disk, a failing drive, a permission taken
// away or another process would make it fail, or ends the process at that
// operation as a kill would. Without a fault armed it only passes calls on.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <mutex>

namespace lp::test {

// kLock: taking a lock on the file or on its -shm index, where another
// process's lock shows as SQLITE_BUSY.
enum class FaultPoint { kOpen, kWrite, kSync, kDelete, kLock };
inline constexpr std::size_t kFaultPoints = 5;

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // Counting from now, the `nth` call (from 1) at `point` fails with `code`,
  // and with `persist` every call after it as well.
  void fail(FaultPoint point, int nth, int code, bool persist = false);
  // Counting from now, the `nth` call at `point` ends the process at once.
  void exit_at(FaultPoint point, int nth);
  // From now on the disk has `bytes` free: a write that would grow the files
  // past that fails with SQLITE_FULL; truncating or deleting gives space back.
  void limit_free_space(long long bytes);
  // No fault and no limit; the counts start again.
  void clear();

  int calls(FaultPoint point) const {
    std::lock_guard lock(mutex_);
    return calls_[static_cast<std::size_t>(point)];
  }
  int faults() const {  // calls failed since the last arming
    std::lock_guard lock(mutex_);
    return faults_;
  }
  sqlite3_vfs* underlying() const { return real_; }

  struct File;  // our handle of an open file

 private:
  static int x_open(sqlite3_vfs*, sqlite3_filename, sqlite3_file*, int, int*);
  static int x_delete(sqlite3_vfs*, const char*, int);
  static int x_write(sqlite3_file*, const void*, int, sqlite3_int64);
  static int x_truncate(sqlite3_file*, sqlite3_int64);
  static int x_sync(sqlite3_file*, int);
  static int x_lock(sqlite3_file*, int);
  static int x_shm_lock(sqlite3_file*, int, int, int);
  static FaultVfs& of(sqlite3_vfs* vfs) { return *static_cast<FaultVfs*>(vfs->pAppData); }

  // The result for the next call at `point`: SQLITE_OK, or the fault.
  int next(FaultPoint point);
  void reset();  // clear() with the lock held
  // Takes `growth` bytes of the free space; false (a fault) if there are not so many.
  bool take_space(long long growth);
  void give_space(long long bytes);

  // The store's checkpoint thread reaches the files too: the counts and the
  // free space are shared.
  mutable std::mutex mutex_;
  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  std::array<int, kFaultPoints> calls_{};
  FaultPoint point_ = FaultPoint::kOpen;
  int nth_ = 0;  // 0: nothing armed
  int code_ = SQLITE_OK;
  bool persist_ = false;
  bool exit_ = false;
  long long free_bytes_ = -1;  // -1: no limit
  int faults_ = 0;
};

}  // namespace lp::test
