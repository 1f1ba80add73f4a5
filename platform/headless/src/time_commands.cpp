// wait S, frames N, wait until EXPECTATION within S.
//
// The clock is the fixed one: every frame is exactly 1/60 s of real time
// (12,000 ticks), so "wait 1.5" runs exactly 90 frames and "wait 0.01" one.
#include <cassert>

#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

Outcome run_wait(RunContext& ctx, const Command& cmd) {
  const Ticks span = to_ticks(cmd.arg(0).number);
  for (Ticks waited = 0; waited < span; waited += kHeadlessFrame) {
    if (!ctx.frame()) break;
  }
  return Outcome::done();
}

Outcome run_frames(RunContext& ctx, const Command& cmd) {
  for (int i = 0; i < cmd.arg(0).integer; ++i) {
    if (!ctx.frame()) break;
  }
  return Outcome::done();
}

// Checked before every frame, and once more when the time is up.
Outcome run_wait_until(RunContext& ctx, const Command& cmd) {
  const Command& inner = *cmd.arg(0).inner;
  assert(inner.entry->check && "every expectation has a check");
  const Ticks span = to_ticks(cmd.arg(1).number);
  for (Ticks waited = 0;; waited += kHeadlessFrame) {
    Check c = inner.entry->check(ctx, inner);
    if (c.held) return Outcome::passed();
    if (waited >= span || !ctx.frame()) return Outcome::failed(std::move(c.got));
  }
}

}  // namespace

std::vector<CommandSpec> time_commands() {
  return {
      {.name = "wait", .shape = "S", .run = run_wait},
      {.name = "frames", .shape = "COUNT", .run = run_frames},
      {.name = "wait until", .shape = "EXPECTATION within S", .run = run_wait_until},
  };
}

}  // namespace lp
