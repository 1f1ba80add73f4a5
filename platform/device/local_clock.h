// LocalClock: the phone's local date and time of day.
//
// Unset, it reads the system's local time. Set (the setting "device.clock",
// "2024-01-31T23:59:00"), it starts at that moment and from then on runs
// with the run's real-time clock, so a scripted run sees the same seconds
// pass as the game does, however fast it runs.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lp {

struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  bool operator==(const LocalTime&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS", a real calendar date and time; nullopt otherwise.
std::optional<LocalTime> parse_local_time(std::string_view text);
std::string format_local_time(const LocalTime& t);

class LocalClock {
 public:
  // Seconds of real time since the run started.
  using RealSeconds = std::function<double()>;

  // The real-time clock the set time runs with; unset: the system's steady clock.
  void set_real_clock(RealSeconds now) { real_ = std::move(now); }
  // The clock reads `t` now and runs on from there.
  void set(const LocalTime& t);
  bool is_set() const { return set_; }
  LocalTime now() const;

 private:
  double real_now() const;

  RealSeconds real_;
  bool set_ = false;
  std::int64_t base_ = 0;  // the set moment, seconds since 1970-01-01 00:00:00 local
  double set_at_ = 0.0;    // real time when it was set
  // The system time last converted to local time, and what it gave.
  mutable std::optional<std::time_t> converted_at_;
  mutable LocalTime converted_;
};

}  // namespace lp
