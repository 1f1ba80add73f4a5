// LocalDateTime: a date and time of the device's local clock, to the
// second, as the app-open ad's expiry (_expireTime) keeps it, so that it
// can be compared and moved on by a time span. The minimum
// is 0001-01-01T00:00:00, the expiry of an ad never loaded.
//
// In scenes and scripts it is the text YYYY-MM-DDTHH:MM:SS.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/local_clock.h"
#include "platform/engine/field_codec.h"

namespace lplate {

struct LocalDateTime {
  std::int64_t seconds = 0;  // since 1970-01-01T00:00:00 of the local clock

  static LocalDateTime min();
  // The device clock's reading (lp::Device::clock().now()).
  static LocalDateTime from(const lp::LocalTime& t);
  static std::optional<LocalDateTime> parse(std::string_view text);
  std::string text() const;

  LocalDateTime operator+(std::chrono::seconds span) const { return {seconds + span.count()}; }
  auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace lplate

namespace lp {

template <>
struct FieldCodec<lplate::LocalDateTime> {
  static void read(lplate::LocalDateTime& f, const FieldSource& s) {
    auto t = lplate::LocalDateTime::parse(s.as_string());
    if (!t) s.fail("a local time YYYY-MM-DDTHH:MM:SS");
    f = *t;
  }
  static Value get(const lplate::LocalDateTime& f) { return f.text(); }
  static void set(lplate::LocalDateTime& f, const Value& v) {
    auto s = v.as<std::string>();
    auto t = s ? lplate::LocalDateTime::parse(*s) : std::nullopt;
    if (!t) wrong_kind("a local time YYYY-MM-DDTHH:MM:SS", v);
    f = *t;
  }
};

}  // namespace lp
