#include "platform/store/src/log_checkpointer.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/store/src/database_file.h"
#include "platform/store/src/sqlite_handle.h"

namespace lp {

LogCheckpointer::LogCheckpointer(std::string file, std::mutex& write_lock)
    : file_(std::move(file)), write_lock_(write_lock) {}

LogCheckpointer::~LogCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void LogCheckpointer::committed(bool checkpoint) {
  commits_.fetch_add(1, std::memory_order_relaxed);
  if (!checkpoint || !usable()) return;
  {
    std::lock_guard lock(mutex_);
    requested_ = true;
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        usable_.store(false, std::memory_order_relaxed);
        return;
      }
    }
  }
  wake_.notify_one();
}

void LogCheckpointer::run() {
  const SqliteDb db = open_checkpoint_connection(file_);
  if (!db) {
    usable_.store(false, std::memory_order_relaxed);
    return;
  }
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return requested_ || stopping_; });
      if (stopping_) return;
      requested_ = false;
    }
    fold_log(db.get());
  }
}

void LogCheckpointer::fold_log(sqlite3* db) {
  const unsigned before = commits_.load(std::memory_order_relaxed);
  // Passive: copies what is committed while the store goes on writing; a
  // failure (a full disk, an I/O error) leaves the log as it was, for the
  // next request or the writer's own checkpoint.
  int frames = 0;
  int folded = 0;
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &folded) !=
          SQLITE_OK ||
      frames <= 0 || folded < frames) {
    return;
  }
  // All of the log is in the file, so the next write would start it again
  // from the top and wait for its header's sync; a write of our own does
  // that here, unless the store wrote meanwhile.
  std::lock_guard lock(write_lock_);
  if (commits_.load(std::memory_order_relaxed) == before) start_log_again(db);
}

}  // namespace lp
