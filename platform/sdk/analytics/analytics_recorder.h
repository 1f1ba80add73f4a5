// AnalyticsRecorder: every call the game makes on the two simulated
// analytics SDKs, in the order they were made, so that the automation can
// check what the game reported and a developer can read it afterwards.
//
// Each record is one line of text, as docs/automation.md writes it
// ("first event login", "second ad show banner ADMOB  _BannerAdId x"), kept in
// memory, and one JSON object a line appended to a file (usually
// <data dir>/analytics.jsonl):
//   {"time":1.25,"sdk":"first","call":"event","name":"login"}
// "time" is the session's real time in seconds when the call was made.
//
// Thread-safe: the first SDK records from its worker thread.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/time.h"

namespace lp {

class Log;

// One member of a record's JSON object beside time, sdk and call.
struct AnalyticsField {
  std::string name;
  std::string text;
  bool raw = false;  // `text` is a JSON number or true/false, written as it stands
};

class AnalyticsRecorder {
 public:
  // Appends to `file` (its folder is created if needed); an empty path keeps
  // records in memory only. A file that cannot be opened is one error line,
  // and records are still kept in memory. `clock` is the session's real time,
  // read for records made on the thread that builds the recorder (the main
  // thread); none: records take the time last given to set_time().
  AnalyticsRecorder(const std::filesystem::path& file, Log& log, std::function<Ticks()> clock = {});
  ~AnalyticsRecorder();
  AnalyticsRecorder(const AnalyticsRecorder&) = delete;
  AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

  // The session's real time, stamped on records made on other threads from
  // now on (main thread).
  void set_time(Ticks now);

  // `sdk` "first" or "second", `call` "event", "property", ...; `rest` the
  // record line's words after them (may be empty).
  void record(std::string_view sdk, std::string_view call, std::string_view rest,
              const std::vector<AnalyticsField>& fields);

  // Record lines since the start or the last clear().
  std::vector<std::string> lines() const;
  // How many of those lines contain `text`.
  int count_containing(std::string_view text) const;
  // Forgets the kept lines; the file keeps everything.
  void clear();

  // Writes to the file that failed since the last call, as one error line
  // for the first failure (main thread only: the log is not thread-safe).
  void report_problems(Log& log);

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };

  std::function<Ticks()> clock_;
  std::thread::id main_thread_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  Ticks now_ = 0;
  std::vector<std::string> lines_;
  std::filesystem::path path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool write_failed_ = false;      // since the last report
  bool failure_reported_ = false;  // a broken disk is reported once, not on every event
};

}  // namespace lp
