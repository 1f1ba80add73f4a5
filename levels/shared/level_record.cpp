/*
 * Gathers checks, hits and coins while a level runs and copies them into one LevelResult at its
 * end, timing each check from begin().
 */
#include "levels/shared/level_record.h"

#include "core/coins.h"
#include "levels/shared/results_journal.h"
#include "platform/engine/world.h"

namespace lplate {

void LevelRecord::begin(const lp::World& world) {
  begun_ = true;
  start_ = world.time().since_start_scaled;
}

RuleCheck& LevelRecord::add(const lp::World& world, std::string rule, bool followed,
                            Severity severity, std::string message, int coins) {
  RuleCheck& c = checks_.emplace_back();
  c.rule = std::move(rule);
  // Scaled game time: a start at 10 s and a check at 12.5 s give 2.5.
  c.at = lp::to_seconds(world.time().since_start_scaled - start_);
  c.followed = followed;
  c.severity = severity;
  c.coins = coins;
  c.message = std::move(message);
  return c;
}

void LevelRecord::paid(int coins) {
  coins_ = coins_after(coins_, coins);
}

void LevelRecord::end(lp::World& world, int level, Outcome outcome, int score, int stars) {
  if (!begun_ || ended_) return;
  // Set before the journal is looked up, so a level without one counts as ended too.
  ended_ = true;
  LevelResult r;
  r.mode = mode_;
  r.level = level;
  r.outcome = outcome;
  r.time = world.time().realtime();
  r.hits = hits_;
  r.coins = coins_;
  r.score = score;
  r.stars = stars;
  r.checks = checks_;
  if (auto* journal = world.find_service<ResultsJournal>()) journal->append(r);
}

}  // namespace lplate
