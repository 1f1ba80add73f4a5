/*
 * Turns each reported call into a text line kept in memory and, while a file is open, a JSON line
 * appended to it. One mutex guards the kept lines, the time, the file and the failure flags, so a
 * worker can record while the main thread reads or clears. A failed write only sets a flag;
 * report_problems() turns it into a log line later.
 */
#include "platform/sdk/analytics/analytics_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace lp {

AnalyticsRecorder::AnalyticsRecorder(const std::filesystem::path& file, Log& log,
                                     std::function<Ticks()> clock)
    : clock_(std::move(clock)), path_(file) {
  // file_ stays null, which makes record() stop once the line is kept in memory.
  if (file.empty()) return;
  std::error_code ec;
  // A folder that cannot be created shows up as the failed fopen below, so ec is not read.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  file_.reset(std::fopen(file.c_str(), "a"));
  if (!file_) {
    log.error("analytics: cannot write " + file.string() + " (" + std::strerror(errno) +
              "); the records of this run stay in memory");
    failure_reported_ = true;
  }
}

AnalyticsRecorder::~AnalyticsRecorder() = default;

void AnalyticsRecorder::set_time(Ticks now) {
  std::lock_guard lock(mutex_);
  now_ = now;
}

void AnalyticsRecorder::record(std::string_view sdk, std::string_view call, std::string_view rest,
                               const std::vector<AnalyticsField>& fields) {
  std::string line;
  line.reserve(sdk.size() + call.size() + rest.size() + 2);
  line.append(sdk).append(" ").append(call);
  if (!rest.empty()) line.append(" ").append(rest);

  const bool on_main = std::this_thread::get_id() == main_thread_;
  std::lock_guard lock(mutex_);
  // Other threads take the time last stored under the mutex instead of calling the clock. The
  // clock runs with the mutex held, so it must not call back into the recorder.
  const Ticks time = clock_ && on_main ? clock_() : now_;
  lines_.push_back(std::move(line));
  if (!file_) return;

  // Keys keep their order, so that a line reads as the record does.
  nlohmann::ordered_json j;
  j["time"] = to_seconds(time);
  j["sdk"] = sdk;
  j["call"] = call;
  for (const auto& f : fields) {
    // Parsing with exceptions off gives a discarded value for bad raw text, which is then written
    // as a string: 1.5 stays a number, abc becomes "abc".
    auto value = f.raw ? nlohmann::ordered_json::parse(f.text, nullptr, false)
                       : nlohmann::ordered_json(f.text);
    if (value.is_discarded()) value = f.text;
    j[f.name] = std::move(value);
  }
  // Texts come from the game and may hold bytes that are not UTF-8: they are
  // replaced rather than failing the record.
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  text.push_back('\n');
  // fwrite may only fill the buffer; the flush brings a disk error out at this record.
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() ||
      std::fflush(file_.get()) != 0) {
    write_failed_ = true;
  }
}

std::vector<std::string> AnalyticsRecorder::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int AnalyticsRecorder::count_containing(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

void AnalyticsRecorder::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void AnalyticsRecorder::report_problems(Log& log) {
  std::lock_guard lock(mutex_);
  if (!write_failed_) return;
  write_failed_ = false;
  if (failure_reported_) return;
  // Not reset anywhere, so a file that failed to open or to write is logged once per recorder.
  failure_reported_ = true;
  log.error("analytics: writing " + path_.string() +
            " failed; later records may be missing from the file (they stay in memory)");
}

}  // namespace lp
