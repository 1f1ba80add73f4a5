/*
 * Checks how a level's result is scored and written out, on values built by hand with no world or
 * scene. One test passes lists of rule checks to score_of and its result on to stars_for_score.
 * The other compares the whole line from to_json_line, so a change of field order, rounding or
 * escaping shows.
 */
#include "levels/shared/level_result.h"

#include <gtest/gtest.h>

namespace lplate {
namespace {

// Leaves the time and the coins at their defaults, hence the 0.0 and 0 in the expected line below.
RuleCheck fault(Severity s) {
  RuleCheck c;
  c.rule = "stop-line";
  c.followed = false;
  c.severity = s;
  return c;
}

TEST(LevelResult, ScoreLosesPointsByClassAndStopsAtZero) {
  struct Case {
    std::vector<Severity> faults;
    int score;
    int stars;
  };
  // A minor fault costs 4 points and a serious one 15: one serious and three minor give 100 - 15 -
  // 12 = 73. Two stars hold at 70 and are lost at 66; a score of 0 still earns one.
  const std::vector<Case> cases = {
      {{}, 100, 3},
      {{Severity::kMinor, Severity::kMinor}, 92, 3},
      {{Severity::kMinor, Severity::kMinor, Severity::kMinor}, 88, 2},
      {{Severity::kSerious, Severity::kMinor, Severity::kMinor, Severity::kMinor}, 73, 2},
      {{Severity::kSerious, Severity::kSerious}, 70, 2},
      {{Severity::kSerious, Severity::kSerious, Severity::kMinor}, 66, 1},
      {{Severity::kDangerous, Severity::kDangerous, Severity::kDangerous}, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<RuleCheck> checks;
    RuleCheck followed;
    followed.rule = "red-light";
    checks.push_back(followed);  // a rule followed costs nothing
    for (Severity s : c.faults) checks.push_back(fault(s));
    EXPECT_EQ(score_of(checks), c.score) << c.faults.size() << " faults";
    EXPECT_EQ(stars_for_score(score_of(checks)), c.stars) << c.score;
  }
}

TEST(LevelResult, OneLineWithTheFieldsInOrderAndSeverityOnlyForFaults) {
  LevelResult r;
  r.mode = 2;
  r.level = 3;
  r.outcome = Outcome::kCompleted;
  r.time = 12.3456;
  r.coins = 300;
  r.score = 85;
  r.stars = 2;
  RuleCheck paid;
  paid.rule = "red-light";
  paid.at = 4.0004;
  paid.coins = 50;
  paid.message = "Traffic Rules Followed 50 Coin +";
  RuleCheck rolled = fault(Severity::kSerious);
  // Measured values keep two decimals, so 7 / 3 is written 2.33, while times keep three.
  rolled.measured = 7.0 / 3.0;
  rolled.limit = 1.0;
  rolled.unit = "km/h";
  rolled.message = "Rolled \"over\"\n";
  r.checks = {paid, rolled};
  EXPECT_EQ(to_json_line(r),
            R"({"mode":2,"level":3,"outcome":"completed","time":12.346,"hits":0,"coins":300,)"
            R"("score":85,"stars":2,"checks":[{"rule":"red-light","at":4.0,"followed":true,)"
            R"("coins":50,"message":"Traffic Rules Followed 50 Coin +"},{"rule":"stop-line",)"
            R"("at":0.0,"followed":false,"severity":"serious","measured":2.33,"limit":1.0,)"
            R"("unit":"km/h","coins":0,"message":"Rolled \"over\"\n"}]})");
}

}  // namespace
}  // namespace lplate
