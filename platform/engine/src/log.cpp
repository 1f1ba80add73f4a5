/*
 * Keeps recent lines in memory, up to a limit, and hands each new one to every sink as it is
 * written.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace lp {

void Log::write(LogLevel level, std::string_view text) {
  // Dropping half at once keeps most writes cheap: with a limit of 1000, the 1001st write first
  // drops the oldest 500.
  if (lines_.size() >= keep_limit_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
  }
  lines_.push_back({level, std::string(text)});
  // The reference points into `lines_`, so a sink must copy what it wants to keep.
  for (const auto& sink : sinks_) sink(lines_.back());
}

int Log::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

Log::Sink stderr_sink(LogLevel min_level) {
  return [min_level](const LogLine& line) {
    if (line.level < min_level) return;
    const char* prefix = line.level == LogLevel::kError     ? "error: "
                         : line.level == LogLevel::kWarning ? "warning: "
                                                            : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
  };
}

}  // namespace lp
