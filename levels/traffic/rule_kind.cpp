#include "levels/traffic/rule_kind.h"

#include <cmath>

#include "platform/vehicle/indicator.h"

namespace lplate {

namespace {

std::string whole(double v) {
  return std::to_string(static_cast<long long>(std::lround(v)));
}

// A speed over a limit, in whole km/h rounded up: 50.4 over 50 reads 51,
// never as if it were at the limit.
std::string over(double kmh) {
  return std::to_string(static_cast<long long>(std::ceil(kmh)));
}

std::string tenths(double v) {
  const long long t = std::lround(v * 10.0);
  return std::to_string(t / 10) + "." + std::to_string(std::abs(t % 10));
}

}  // namespace

const RuleKind* rule_for_tag(std::string_view tag) {
  if (tag.empty()) return nullptr;
  for (const RuleKind& k : rule::kAll) {
    if (k.tag == tag) return &k;
  }
  return nullptr;
}

const RuleKind* rule_by_id(std::string_view id) {
  for (const RuleKind& k : rule::kAll) {
    if (k.id == id) return &k;
  }
  return nullptr;
}

namespace fault_text {

std::string left_turn(int indicator) {
  std::string text = "No left indicator at the turn";
  if (indicator == static_cast<int>(lp::Indicator::kRight)) text += ": the right one was on";
  if (indicator == static_cast<int>(lp::Indicator::kAll)) text += ": the hazard lights were on";
  return text;
}

std::string stop_line(double slowest_kmh, double limit_kmh) {
  if (slowest_kmh < limit_kmh) {
    return "No full stop at the stop line: the brake was not held; stop means below " +
           whole(limit_kmh) + " km/h, braking fully";
  }
  return "Rolled over the stop line at " + over(slowest_kmh) + " km/h: stop means below " +
         whole(limit_kmh) + " km/h";
}

std::string red_light(double red_for_s) {
  return "Ran a red light: crossed on red, " + tenths(red_for_s) + " s after it turned red";
}

std::string double_line() {
  return "Crossed the double line: stay on your side of it";
}

std::string speed(double kmh, double limit_kmh, std::optional<double> serious_kmh) {
  std::string text =
      "Over the speed limit: " + over(kmh) + " km/h in a " + whole(limit_kmh) + " km/h zone";
  if (serious_kmh) text += ", above " + whole(*serious_kmh) + " km/h";
  return text;
}

}  // namespace fault_text

std::string speed_hint(double limit_kmh, double grace_s, bool with_limit) {
  std::string text = "The town is " + whole(limit_kmh) + " km/h";
  if (with_limit) text += ": over it for more than " + whole(grace_s) + " s is a fault";
  return text;
}

}  // namespace lplate
