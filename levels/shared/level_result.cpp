#include "levels/shared/level_result.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace lplate {

namespace {

int points_off(Severity s) {
  switch (s) {
    case Severity::kMinor:
      return 4;
    case Severity::kSerious:
      return 15;
    case Severity::kDangerous:
      return 40;
  }
  return 0;
}

// Times and measures to `per` parts of their unit (1000: the millisecond),
// enough to read, and a line does not grow digits of float noise.
double rounded(double v, double per) {
  return std::round(v * per) / per;
}

}  // namespace

std::string_view severity_name(Severity s) {
  switch (s) {
    case Severity::kMinor:
      return "minor";
    case Severity::kSerious:
      return "serious";
    case Severity::kDangerous:
      return "dangerous";
  }
  return "minor";
}

std::string_view outcome_name(Outcome o) {
  switch (o) {
    case Outcome::kCompleted:
      return "completed";
    case Outcome::kFailed:
      return "failed";
    case Outcome::kLeft:
      return "left";
  }
  return "left";
}

int score_of(const std::vector<RuleCheck>& checks) {
  int score = kFullMarks;
  for (const RuleCheck& c : checks) {
    if (!c.followed) score -= points_off(c.severity);
  }
  return std::max(0, score);
}

int stars_for_score(int score) {
  if (score >= 90) return 3;
  if (score >= 70) return 2;
  return 1;
}

std::string to_json_line(const LevelResult& r) {
  nlohmann::ordered_json checks = nlohmann::ordered_json::array();
  for (const RuleCheck& c : r.checks) {
    nlohmann::ordered_json j;
    j["rule"] = c.rule;
    j["at"] = rounded(c.at, 1000);
    j["followed"] = c.followed;
    if (!c.followed) j["severity"] = severity_name(c.severity);
    if (c.measured) j["measured"] = rounded(*c.measured, 100);
    if (c.limit) j["limit"] = rounded(*c.limit, 100);
    if (c.measured || c.limit) j["unit"] = c.unit;
    j["coins"] = c.coins;
    j["message"] = c.message;
    checks.push_back(std::move(j));
  }
  nlohmann::ordered_json j;
  j["mode"] = r.mode;
  j["level"] = r.level;
  j["outcome"] = outcome_name(r.outcome);
  j["time"] = rounded(r.time, 1000);
  j["hits"] = r.hits;
  j["coins"] = r.coins;
  j["score"] = r.score;
  j["stars"] = r.stars;
  j["checks"] = std::move(checks);
  // Messages are the game's own, but a byte that is not UTF-8 is replaced
  // rather than losing the record.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace lplate
