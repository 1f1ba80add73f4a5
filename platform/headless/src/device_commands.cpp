// device ram MB, device platform android|ios|desktop, device clock
// YYYY-MM-DDTHH:MM:SS: what the game reads of the phone. Settings: they may
// stand before the game starts and then hold from its first frame
// (RunContext::setting). expect vibrations COUNT: how often the phone
// vibrated.
#include "platform/device/device.h"
#include "platform/device/device_settings.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

Outcome run_ram(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kDeviceRam.key), std::to_string(cmd.arg(0).integer));
  return Outcome::done();
}

Outcome run_platform(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kDevicePlatform.key), cmd.arg(0).text());
  return Outcome::done();
}

Outcome run_clock(RunContext& ctx, const Command& cmd) {
  ctx.setting(std::string(kDeviceClock.key), cmd.arg(0).text());
  return Outcome::done();
}

Check check_vibrations(RunContext& ctx, const Command& cmd) {
  const Device* device = ctx.world().find_service<Device>();
  if (!device) return Check::fail("no device");
  return Check::is(device->vibrations() == cmd.arg(0).integer,
                   std::to_string(device->vibrations()));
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
      {.name = "device clock", .shape = "CLOCK", .run = run_clock, .starts_game = kSetting},
      expectation("vibrations", "COUNT", check_vibrations),
  };
}

}  // namespace lp
