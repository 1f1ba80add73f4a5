// device ram MB, device platform android|ios|desktop: what the game reads of
// the phone. Settings: they may stand before the game starts and then hold
// from its first frame (RunContext::setting).
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

Outcome run_ram(RunContext& ctx, const Command& cmd) {
  ctx.setting("device.ram", std::to_string(cmd.arg(0).integer));
  return Outcome::done();
}

Outcome run_platform(RunContext& ctx, const Command& cmd) {
  ctx.setting("device.platform", cmd.arg(0).text());
  return Outcome::done();
}

}  // namespace

std::vector<CommandSpec> device_commands() {
  const bool kSetting = false;  // may stand before the game starts
  return {
      {.name = "device ram", .shape = "MB", .run = run_ram, .starts_game = kSetting},
      {.name = "device platform",
       .shape = "android|ios|desktop",
       .run = run_platform,
       .starts_game = kSetting},
  };
}

}  // namespace lp
