// The speed limit, judged all along the drive against the level root's
// SpeedLimit (speed_limit.h; lessons without one have no limit): above
// `limit` for more than `grace` s is a minor fault, above `serious` a
// serious one at once. Each time over counts once, until the car is back
// under the limit; going on above the serious limit upgrades it once. The
// card goes 2.5 s after the fault.
#pragma once

#include <optional>
#include <string>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
// Its hint, from the level's limit, comes as the drive starts (speed_hint).
inline constexpr RuleKind kSpeedLimit{"speed-limit", "", "sign_speed", Severity::kMinor};
}  // namespace rule

namespace fault_text {
// "Over the speed limit: 38 km/h in a 30 km/h zone" (", above 50 km/h" when serious)
std::string speed(double kmh, double limit_kmh, std::optional<double> serious_kmh);
}  // namespace fault_text

// The instructor's line for the speed limit: "The town is 30 km/h", and
// with the limit named, "...: over it for more than 1 s is a fault".
std::string speed_hint(double limit_kmh, double grace_s, bool with_limit);

class SpeedLimitRule : public CourseCheck {
 public:
  SpeedLimitRule() : CourseCheck(rule::kSpeedLimit) {}
  void each_step(DrivingPlayerController& car) override;

 private:
  double over_for_ = 0.0;  // s the car has been over the limit
  bool over_counted_ = false;
  bool serious_counted_ = false;
};

}  // namespace lplate
