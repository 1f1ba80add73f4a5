/*
 * Converts between calendar dates, their text and one signed count of seconds, which makes
 * comparing and adding spans plain integer work. from() and parse() go through days_from_civil,
 * and text() goes back through civil_from_days. parse() checks every part before converting, while
 * from() takes the clock's fields as they are.
 */
#include "ads/local_date_time.h"

#include <cstdio>

namespace lplate {

namespace {

constexpr std::int64_t kDay = 86'400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's civil-date algorithms), valid for any year.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so a leap day falls at its end: January and February belong to
  // the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down; year -1
  // gives era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 give 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March as 0; day 306 gives 1532 / 153 = 10, which is January.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

bool leap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

LocalDateTime LocalDateTime::min() {
  // Day -719162, so the count is negative: -62135596800 seconds.
  return {days_from_civil(1, 1, 1) * kDay};
}

LocalDateTime LocalDateTime::from(const lp::LocalTime& t) {
  return {days_from_civil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) *
              kDay +
          t.hour * 3600 + t.minute * 60 + t.second};
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
  // The length is tested first, which keeps the fixed positions below inside the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t n, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  // The chain stops at the first part that is not all digits, so no unset number is read later.
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) ||
      !number(14, 2, mi) || !number(17, 2, s)) {
    return std::nullopt;
  }
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be in range before it indexes kMonthDays. Year 0000 and a second of 60 are
  // refused.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const int month_days = kMonthDays[mo - 1] + (mo == 2 && leap(y) ? 1 : 0);
  if (d > month_days) return std::nullopt;
  return LocalDateTime{days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) *
                           kDay +
                       h * 3600 + mi * 60 + s};
}

std::string LocalDateTime::text() const {
  std::int64_t days = seconds / kDay;
  std::int64_t rest = seconds % kDay;
  // Before 1970 the remainder is negative, so a day is borrowed: -1 second becomes day -1 with
  // 86399 left, 1969-12-31T23:59:59.
  if (rest < 0) {
    rest += kDay;
    --days;
  }
  std::int64_t y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  char out[64];  // room for any year the type holds, so nothing is cut
  std::snprintf(out, sizeof out, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(y),
                m, d, static_cast<long long>(rest / 3600), static_cast<long long>(rest % 3600 / 60),
                static_cast<long long>(rest % 60));
  return out;
}

}  // namespace lplate
