/*
 * Looks rule kinds up by tag or id, checks that a scene's sign images cover the rules, and words
 * the faults and the speed hint. It keeps no state: everything is worked out from the constant
 * table rule::kAll and the arguments. The small formatters at the top decide how measured values
 * are rounded in the messages.
 */
#include "levels/traffic/rule_kind.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/field_codec.h"
#include "platform/engine/object.h"
#include "platform/ui/widgets.h"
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

// Rounds to a whole count of tenths before splitting, so a carry comes out right: 2.96 becomes 30
// and reads "3.0".
std::string tenths(double v) {
  const long long t = std::lround(v * 10.0);
  return std::to_string(t / 10) + "." + std::to_string(std::abs(t % 10));
}

}  // namespace

// The speed rule has an empty tag, so without this first test an untagged volume would match it.
// The pointer leads into kAll, which holds copies: compare kinds by id, not with the address of
// rule::kLeftTurn and the like.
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

void check_rule_signs(const std::vector<lp::ObjectRef>& signs, const lp::FieldSource& src) {
  std::vector<std::string_view> shown;
  for (std::size_t i = 0; i < signs.size(); ++i) {
    const auto* image = signs[i] ? signs[i]->get_component<lp::Image>() : nullptr;
    const bool known =
        image && std::any_of(rule::kAll.begin(), rule::kAll.end(), [&](const RuleKind& k) {
          // The hit rule has no sign; without the empty test an image with no sprite name would
          // pass as its sign.
          return !k.sign.empty() && k.sign == image->sprite.name;
        });
    // `image` may be null here and is read on the next line, so fail must not return.
    if (!known) src.at(i)->fail("an Image showing a rule's sign");
    shown.push_back(image->sprite.name);
  }
  // Two images with the same sign are accepted; only a missing one is refused.
  for (const RuleKind& k : rule::kAll) {
    if (!k.sign.empty() && std::find(shown.begin(), shown.end(), k.sign) == shown.end()) {
      src.fail("a sign for every rule, " + std::string(k.sign) + " for " + std::string(k.id) +
               " too");
    }
  }
}

namespace fault_text {

std::string left_turn(int indicator) {
  std::string text = "No left indicator at the turn";
  if (indicator == static_cast<int>(lp::Indicator::kRight)) text += ": the right one was on";
  if (indicator == static_cast<int>(lp::Indicator::kAll)) text += ": the hazard lights were on";
  return text;
}

std::string stop_line(double slowest_kmh, double limit_kmh) {
  // Slow enough, so the brake was what lacked. A speed equal to the limit falls through to the
  // rolled-over message.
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
  // The caller decides whether the fault is serious; nothing is compared here, and a value given
  // is simply named.
  if (serious_kmh) text += ", above " + whole(*serious_kmh) + " km/h";
  return text;
}

}  // namespace fault_text

// `grace_s` matters only when `with_limit` is set.
std::string speed_hint(double limit_kmh, double grace_s, bool with_limit) {
  std::string text = "The town is " + whole(limit_kmh) + " km/h";
  if (with_limit) text += ": over it for more than " + whole(grace_s) + " s is a fault";
  return text;
}

}  // namespace lplate
