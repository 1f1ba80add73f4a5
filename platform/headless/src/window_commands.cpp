// Commands that need the game in a window: the script parser refuses them
// (exit 2) when the run is headless.
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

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

std::vector<CommandSpec> window_commands() {
  return {{.name = "screenshot", .shape = "FILE", .run = run_screenshot, .needs_window = true}};
}

}  // namespace lp
