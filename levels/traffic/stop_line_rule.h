// The stop line ("Break" volumes): the car must stop on it - below 1 km/h
// with the brake or the handbrake held fully. Stopped, the volume goes off,
// the card says so with the coin burst, 0.5 s later the level coin counter
// rises by 50 and 1.5 s after that the card goes. Leaving it still on is a
// serious fault naming the slowest the car went on it; the volume goes off,
// the card 1.5 s later.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "levels/traffic/course_check.h"

namespace lplate {

namespace rule {
inline constexpr RuleKind kStopLine{"stop-line",
                                    "Break",
                                    "sign_stop",
                                    Severity::kSerious,
                                    "Stop fully at the line",
                                    "Stop fully at the line: below 1 km/h, the brake held"};
}  // namespace rule

namespace fault_text {
// "Rolled over the stop line at 7 km/h: stop means below 1 km/h"; slow
// enough but without the brake held fully, it says so.
std::string stop_line(double slowest_kmh, double limit_kmh);
}  // namespace fault_text

class StopLineRule : public CourseCheck {
 public:
  static constexpr std::string_view kFollowed = "Stop Sign Followed  Followed 50 Coin +";

  StopLineRule() : CourseCheck(rule::kStopLine) {}
  RuleSteps stay(DrivingPlayerController& car, lp::ObjectRef volume) override;
  RuleSteps leave(DrivingPlayerController& car, lp::ObjectRef volume) override;

 private:
  std::map<lp::ObjectId, float> slowest_;  // km/h, per stop line the car is on
};

}  // namespace lplate
