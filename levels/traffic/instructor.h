// Instructor: a one-line hint a few seconds before the car reaches a rule,
// the first time a drive meets each kind of rule (rule_kind.h gives the
// lines): `lead` seconds ahead at the car's speed (at least kSlowest, so a
// crawling car still hears in time). A player who has broken that rule
// twice (over the lessons driven, the store's counts, and this drive) hears
// it `earlyLead` seconds ahead instead, with the limit named. The level's
// speed limit is told as the drive starts. Hints are off while the store's
// "HintsOff" is 1 (the Settings switch, HintSwitch).
//
// The hint shows in its own line under the rule card, clear of the HUD and
// the driving controls, for kShown seconds.
//
// Scene file:
//   { "type": "Instructor", "Hint": "Canvas/Hint", "lead": 3, "earlyLead": 6 }
#pragma once

#include <set>
#include <string>
#include <vector>

#include "levels/traffic/rule_kind.h"
#include "platform/engine/component.h"
#include "platform/ui/widgets.h"

namespace lplate {

class Instructor : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "Instructor";
  static void describe(lp::ClassBuilder<Instructor>& c);

  lp::Ref<lp::Text> Hint;  // on an object of its own, shown while a hint is
  float lead = 3.0f;       // s before the rule
  float earlyLead = 6.0f;  // s before it, after two faults of the rule

  static constexpr double kShown = 3.0;    // s a hint stays
  static constexpr float kSlowest = 3.0f;  // m/s the time ahead is reckoned at, at least
  static constexpr int kFaultsForEarly = 2;

  void start() override;
  void update() override;

 private:
  struct Ahead {
    const RuleKind* kind;
    lp::ObjectRef volume;
  };
  void begin_drive();
  bool broken_often(const RuleKind& kind) const;
  void say(std::string text);
  lp::Sequence show(std::string text);

  bool off_ = false;
  bool begun_ = false;
  std::vector<Ahead> ahead_;           // the level's rule volumes, not yet hinted
  std::set<std::string_view> hinted_;  // kinds told this drive
  int shown_ = 0;                      // hints shown, so a later one is not hidden early
};

}  // namespace lplate
