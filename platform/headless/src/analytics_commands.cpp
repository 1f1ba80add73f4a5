// analytics status N, analytics latency S, analytics tracking ANSWER,
// expect analytics TEXT [COUNT]: the simulated analytics SDKs.
//
// The settings may stand before the game starts and then hold from its first
// frame (RunContext::setting). The records are the session's: a restart
// begins a new list, and `log clear` empties it.
#include <charconv>

#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/headless/src/run_context.h"
#include "platform/sdk/analytics/analytics_recorder.h"
#include "platform/sdk/analytics/analytics_settings.h"

namespace lp {

namespace {

// Shown after a failed expectation, so the script's author sees what came.
constexpr std::size_t kRecordsShown = 12;

Outcome run_status(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kAnalyticsStatus.key), std::to_string(cmd.arg(0).integer));
  return Outcome::done();
}

Outcome run_latency(RunContext& ctx, const Command& cmd) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, cmd.arg(0).number).ptr;
  ctx.setting(std::string(kAnalyticsLatency.key), std::string(text, end));
  return Outcome::done();
}

Outcome run_tracking(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kAnalyticsTracking.key), cmd.arg(0).text());
  return Outcome::done();
}

Check check_analytics(RunContext& ctx, const Command& cmd) {
  const AnalyticsRecorder* recorder = ctx.world().find_service<AnalyticsRecorder>();
  if (!recorder) return Check::fail("no analytics in this game");
  const int n = recorder->count_containing(cmd.arg(0).text());
  const bool held = cmd.has(1) ? n == cmd.arg(1).integer : n >= 1;
  if (held) return Check::pass();
  std::string got = std::to_string(n) + (n == 1 ? " time" : " times");
  const auto lines = recorder->lines();
  if (lines.empty()) return Check::fail(got + "; no records");
  got += "; records:";
  const std::size_t first = lines.size() > kRecordsShown ? lines.size() - kRecordsShown : 0;
  if (first > 0) got += " ... (" + std::to_string(first) + " more)";
  for (std::size_t i = first; i < lines.size(); ++i) got += " " + quote(lines[i]);
  return Check::fail(got);
}

}  // namespace

void clear_analytics_records(RunContext& ctx) {
  if (!ctx.started()) return;
  if (auto* recorder = ctx.world().find_service<AnalyticsRecorder>()) recorder->clear();
}

std::vector<CommandSpec> analytics_commands() {
  const bool kSetting = false;  // may stand before the game starts
  return {
      {.name = "analytics status", .shape = "N", .run = run_status, .starts_game = kSetting},
      {.name = "analytics latency", .shape = "S", .run = run_latency, .starts_game = kSetting},
      {.name = "analytics tracking",
       .shape = "notdetermined|restricted|denied|authorized",
       .run = run_tracking,
       .starts_game = kSetting},
      expectation("analytics", "TEXT [COUNT]", check_analytics),
  };
}

}  // namespace lp
