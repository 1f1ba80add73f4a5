// The rules the traffic school judges, declared once: each kind's id (as
// results.jsonl names it), the tag of the volumes it is checked on, the
// sign the rule card shows beside its message, the class of a fault against
// it, and how a fault reads. The rule checks (DrivingPlayerController) look
// a kind up here by its tag, so adding a kind is a row here and its check.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/shared/level_result.h"
#include "platform/engine/object_ref.h"

namespace lp {
class FieldSource;
}

namespace lplate {

struct RuleKind {
  std::string_view id;    // "stop-line"
  std::string_view tag;   // of its volumes; empty for a rule judged all along (speed)
  std::string_view sign;  // sprite of its sign on the rule card; empty: none
  Severity fault;         // the class of a fault against it
  // The instructor's line before the car reaches the rule, and the one for a
  // player who has broken it twice, which names the limit.
  std::string_view hint = {};
  std::string_view hint_with_limit = {};
};

namespace rule {

inline constexpr RuleKind kLeftTurn{
    "left-turn-indicator",
    "Turn",
    "sign_turn",
    Severity::kMinor,
    "Indicate left before the junction",
    "Indicate left now: the indicator must be on as you reach the turn"};
inline constexpr RuleKind kStopLine{"stop-line",
                                    "Break",
                                    "sign_stop",
                                    Severity::kSerious,
                                    "Stop fully at the line",
                                    "Stop fully at the line: below 1 km/h, the brake held"};
inline constexpr RuleKind kRedLight{"red-light",
                                    "Signal",
                                    "sign_lights",
                                    Severity::kSerious,
                                    "Lights ahead: wait for green",
                                    "Lights ahead: cross the stop line only on green or amber"};
inline constexpr RuleKind kZebra{"zebra",
                                 "Zebra",
                                 "sign_zebra",
                                 Severity::kDangerous,
                                 "Zebra crossing ahead: stop for people crossing",
                                 "Zebra crossing ahead: stand still until they are over"};
inline constexpr RuleKind kDoubleLine{"double-line",
                                      "Line",
                                      "sign_double_line",
                                      Severity::kSerious,
                                      "Keep to your side of the double line",
                                      "Double line ahead: do not cross it, not even a wheel"};
// Above the limit for more than its grace is minor; above its serious limit
// serious (speed_limit.h). Its hint, from the level's limit, comes as the drive starts.
inline constexpr RuleKind kSpeedLimit{"speed-limit", "", "sign_speed", Severity::kMinor};
// A hazard met ("Death" volumes): the level fails; its Hazard may name the rule.
inline constexpr RuleKind kHit{"hit", "Death", "", Severity::kDangerous};

inline constexpr std::array kAll{kLeftTurn,   kStopLine,   kRedLight, kZebra,
                                 kDoubleLine, kSpeedLimit, kHit};

}  // namespace rule

// The kind checked on volumes of `tag`; none for a tag no rule uses.
const RuleKind* rule_for_tag(std::string_view tag);
// The kind of that id; none for an id no rule has.
const RuleKind* rule_by_id(std::string_view id);

// The rule card's signs as a scene binds them (GamePlayController.Signals):
// each an Image showing the sign of a rule kind, and every kind's sign among
// them. Anything else refuses the scene at load, through `src`, naming it.
void check_rule_signs(const std::vector<lp::ObjectRef>& signs, const lp::FieldSource& src);

// The fault messages: the rule, what the car did, and the limit.
namespace fault_text {
// "No left indicator at the turn", with what showed instead when not off.
std::string left_turn(int indicator);
// "Rolled over the stop line at 7 km/h: stop means below 1 km/h"; slow
// enough but without the brake held fully, it says so.
std::string stop_line(double slowest_kmh, double limit_kmh);
// "Ran a red light: crossed on red, 2.4 s after it turned red"
std::string red_light(double red_for_s);
// "Crossed the double line: stay on your side of it"
std::string double_line();
// "Over the speed limit: 38 km/h in a 30 km/h zone" (", above 50 km/h" when serious)
std::string speed(double kmh, double limit_kmh, std::optional<double> serious_kmh);
}  // namespace fault_text

// The instructor's line for the speed limit: "The town is 30 km/h", and
// with the limit named, "...: over it for more than 1 s is a fault".
std::string speed_hint(double limit_kmh, double grace_s, bool with_limit);

}  // namespace lplate
