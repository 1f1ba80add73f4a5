// LevelResult: how one level went, as the complete panel, the level map and
// results.jsonl show it - every rule check the car met, in order, whether
// it was followed, and the score and stars that come of them.
//
// A fault is classed as the practical driving test classes it: minor (4
// points off the 100), serious (15) or dangerous (40). A level completed
// earns stars from its score: 3 at 90 or more, 2 at 70, 1 below; a failed
// or left level earns none, whatever its score.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lplate {

enum class Severity { kMinor, kSerious, kDangerous };
std::string_view severity_name(Severity s);  // "minor", "serious", "dangerous"

struct RuleCheck {
  std::string rule;  // a short, stable id: "stop-line", "red-light", "hit", ...
  double at = 0.0;   // s of game time from the level's start
  bool followed = true;
  Severity severity = Severity::kMinor;  // for a fault
  std::optional<double> measured;        // what the car did, in `unit`
  std::optional<double> limit;           // what the rule allows, in `unit`
  std::string unit;                      // "km/h", "s"
  int coins = 0;                         // what the check paid
  std::string message;                   // as the player read it
};

enum class Outcome { kCompleted, kFailed, kLeft };
std::string_view outcome_name(Outcome o);  // "completed", "failed", "left"

inline constexpr int kFullMarks = 100;

// The score of these checks: 100 less 4 a minor, 15 a serious and 40 a
// dangerous fault, never below 0.
int score_of(const std::vector<RuleCheck>& checks);
// Stars of a completed level with this score: 1 to 3.
int stars_for_score(int score);

struct LevelResult {
  int mode = 2;  // 1 parking, 2 traffic school
  int level = 0;
  Outcome outcome = Outcome::kLeft;
  double time = 0.0;  // s of real time from the engine's start
  int hits = 0;
  int coins = 0;  // what the level paid
  int score = 0;
  int stars = 0;
  std::vector<RuleCheck> checks;
};

// One JSON object on one line, the fields in the order docs/results.md gives.
std::string to_json_line(const LevelResult& r);

}  // namespace lplate
