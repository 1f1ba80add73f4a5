// The engine log: every line the game writes, kept in order so that the
// automation runner can read it, and echoed to optional sinks (a terminal, a
// file in the data directory).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

enum class LogLevel { kInfo, kWarning, kError };

struct LogLine {
  LogLevel level;
  std::string text;  // as written, without level or time stamp
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  void info(std::string_view text) { write(LogLevel::kInfo, text); }
  void warning(std::string_view text) { write(LogLevel::kWarning, text); }
  void error(std::string_view text) { write(LogLevel::kError, text); }
  void write(LogLevel level, std::string_view text);

  const std::vector<LogLine>& lines() const { return lines_; }
  // Lines whose text is exactly `text`.
  int count(std::string_view text) const;
  void clear() { lines_.clear(); }

  // Sinks see every line from now on; kept lines are not replayed.
  void add_sink(Sink sink) { sinks_.push_back(std::move(sink)); }

  // A long soak would grow the kept lines without bound; past this many the
  // oldest half is dropped (sinks still see everything). Usual value: 1e6.
  void set_keep_limit(std::size_t limit) { keep_limit_ = limit; }

 private:
  std::vector<LogLine> lines_;
  std::vector<Sink> sinks_;
  std::size_t keep_limit_ = 1'000'000;
};

// A sink that prints to stderr with a level prefix ("error: ...").
Log::Sink stderr_sink(LogLevel min_level);

}  // namespace lp
