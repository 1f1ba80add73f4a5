// Commands of the language whose platform parts are not built yet. They are
// read and checked like the others, so a script using them is refused for
// a typo at once, and end the run with exit 2 when reached.
//
// A group that becomes available moves its entries into its own file. The
// device and SDK settings (device, ads, consent, analytics status) are to
// be entries with starts_game = false whose handler calls
// RunContext::setting(key, value), e.g. "device.ram" "512",
// "device.platform" "ios", "device.clock" "2024-01-31T23:59:00",
// "ads.init" "fail", "ads.latency" "2", "ads.fill.banner" "off",
// "ads.showfail" "on", "consent.status" "required", "consent.update"
// "error", "consent.form" "dismiss", "analytics.status" "2": given before
// the game starts they are in the session's first config, later they reach
// GameSession::apply_setting.
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

Outcome run_not_available(RunContext&, const Command& cmd) {
  return Outcome::stop(cmd.entry->name + " is not available yet");
}

// The window draws the game as it stands and saves the picture; a picture
// that cannot be saved ends the run, with the session's reason.
Outcome run_screenshot(RunContext& ctx, const Command& cmd) {
  const std::string& file = cmd.arg(0).text();
  const std::size_t lines_before = ctx.log().lines().size();
  if (ctx.session().save_screenshot(file)) return Outcome::done();
  const auto& lines = ctx.log().lines();
  return Outcome::stop(lines.size() > lines_before ? lines.back().text
                                                   : "screenshot " + file + ": not saved");
}

}  // namespace

CommandSpec not_available(std::string name, std::string shape, bool starts_game) {
  return {.name = std::move(name),
          .shape = std::move(shape),
          .run = run_not_available,
          .starts_game = starts_game};
}

std::vector<CommandSpec> pending_commands() {
  std::vector<CommandSpec> specs;
  // Refused when the script is read unless the session has a window.
  CommandSpec screenshot = not_available("screenshot", "FILE");
  screenshot.run = run_screenshot;
  screenshot.needs_window = true;
  specs.push_back(std::move(screenshot));
  return specs;
}

}  // namespace lp
