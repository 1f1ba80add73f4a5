// LogCheckpointer: folds the write-ahead log back into the database file on a
// thread and a connection of its own, so that a write never waits for what a
// checkpoint costs: a sync of the log, a sync of the file, and the sync of the
// log's fresh header when the next write starts it again from the top (0.3
// to 10 ms each as measured here, against about 20 us for the write itself).
//
// The thread and its connection are made at the first request, so a run that
// writes little never has them. Nothing here decides what is durable: every
// write is committed to the log by the store before it returns, and a
// checkpoint only moves committed pages from the log into the file.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace lp {

class LogCheckpointer {
 public:
  // `file`: the open database's full path. `write_lock`: held by the store
  // around each of its write transactions; the thread holds it only while
  // it starts the log again, which takes the database's write lock.
  LogCheckpointer(std::string file, std::mutex& write_lock);
  // Lets a checkpoint under way finish, then stops the thread.
  ~LogCheckpointer();
  LogCheckpointer(const LogCheckpointer&) = delete;
  LogCheckpointer& operator=(const LogCheckpointer&) = delete;

  // A write was committed (with the store's write lock held): counts it,
  // and with `checkpoint` wakes the thread to fold the log back. Cheap.
  void committed(bool checkpoint);
  // False once the thread cannot work (no connection of its own could be
  // opened, or no thread started): the writer then checkpoints itself.
  bool usable() const { return usable_.load(std::memory_order_relaxed); }

 private:
  void run();
  void fold_log(sqlite3* db);

  const std::string file_;
  std::mutex& write_lock_;
  std::atomic<bool> usable_{true};
  std::atomic<unsigned> commits_{0};

  std::mutex mutex_;  // guards the three below
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread thread_;  // started at the first request
};

}  // namespace lp
