// LevelRecord: one level's result as it is played - the checks met, the
// hits, the coins paid - written to results.jsonl once, when the level ends
// (the first end wins: a level completed and then left stays completed).
#pragma once

#include <string>
#include <vector>

#include "levels/shared/level_result.h"
#include "platform/engine/time.h"

namespace lp {
class World;
}

namespace lplate {

class LevelRecord {
 public:
  explicit LevelRecord(int mode) : mode_(mode) {}

  // The level starts now (its checks' times count from here).
  void begin(const lp::World& world);
  // A check met now; the reference stays good until the next add.
  RuleCheck& add(const lp::World& world, std::string rule, bool followed, Severity severity,
                 std::string message, int coins = 0);
  void paid(int coins);
  void hit() { ++hits_; }

  const std::vector<RuleCheck>& checks() const { return checks_; }
  int hits() const { return hits_; }
  bool begun() const { return begun_; }
  bool ended() const { return ended_; }

  // The level ends: its result goes to the ResultsJournal, if the session
  // keeps one. Does nothing before begin() or after the first end.
  void end(lp::World& world, int level, Outcome outcome, int score, int stars);

 private:
  int mode_;
  bool begun_ = false;
  bool ended_ = false;
  lp::Ticks start_ = 0;
  std::vector<RuleCheck> checks_;
  int hits_ = 0;
  int coins_ = 0;
};

}  // namespace lplate
