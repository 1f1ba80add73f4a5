/*
 * Converts between calendar dates and seconds since 1970, and uses that to run a clock from a set
 * moment. A set clock adds the real seconds elapsed since set() to its base, while an unset one
 * asks the system and caches the answer. The arithmetic knows no time zone or daylight saving:
 * each day has 86400 seconds.
 */
#include "platform/device/local_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace lp {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
  // Years are counted from March, so a leap day falls at the year's end. 2024-01-31 becomes year
  // 2023, day 336, which is day 19753 since 1970.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

LocalTime civil_from_seconds(std::int64_t s) {
  // Rounds down, so that secs stays within 0..86399 before 1970 too: -1 gives day -1 and 86399.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t secs = s - days * 86400;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March as 0: day 336 gives 10, January, and the 31st.
  const std::int64_t mp = (5 * doy + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs / 60 % 60);
  t.second = static_cast<int>(secs % 60);
  return t;
}

std::int64_t to_seconds(const LocalTime& t) {
  return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<LocalTime> parse_local_time(std::string_view s) {
  // The length is tested first, as the indexing here and in digits() has no bounds check.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
      s[16] != ':') {
    return std::nullopt;
  }
  LocalTime t;
  if (!digits(s, 0, 4, t.year) || !digits(s, 5, 2, t.month) || !digits(s, 8, 2, t.day) ||
      !digits(s, 11, 2, t.hour) || !digits(s, 14, 2, t.minute) || !digits(s, 17, 2, t.second)) {
    return std::nullopt;
  }
  // No upper limit for the day here: 2023-02-30 passes, then comes back as 2023-03-02 and is
  // refused.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  // The day must exist in that month: it survives the round trip.
  if (civil_from_seconds(to_seconds(t)) != t) return std::nullopt;
  return t;
}

std::string format_local_time(const LocalTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

void LocalClock::set(const LocalTime& t) {
  set_ = true;
  base_ = to_seconds(t);
  // A reading of the clock in use now, so set_real_clock() must come before set().
  set_at_ = real_now();
}

double LocalClock::real_now() const {
  if (real_) return real_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalTime LocalClock::now() const {
  if (set_) {
    // Whole seconds only: 60.9 s after 23:59:00 reads 00:00:00 of the next day.
    return civil_from_seconds(base_ + static_cast<std::int64_t>(std::floor(real_now() - set_at_)));
  }
  const std::time_t now = std::time(nullptr);
  // Asked in every frame; the answer changes once a second.
  if (now == converted_at_) return converted_;
  std::tm tm{};
  localtime_r(&now, &tm);
  converted_ = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  converted_at_ = now;
  return converted_;
}

}  // namespace lp
