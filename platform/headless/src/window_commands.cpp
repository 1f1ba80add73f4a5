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

// For the stretches of a window test that no screenshot needs: the game
// still runs every frame, only the drawing (most of a window's frame) thins out.
Outcome run_draw_every(RunContext& ctx, const Command& cmd) {
  const int frames = cmd.arg(0).integer;
  if (frames < 1) return Outcome::stop("draw every takes 1 or more frames, not 0");
  ctx.draw_every(frames);
  return Outcome::done();
}

}  // namespace

std::vector<CommandSpec> window_commands() {
  return {{.name = "screenshot", .shape = "FILE", .run = run_screenshot, .needs_window = true},
          {.name = "draw every",
           .shape = "COUNT",
           .run = run_draw_every,
           .starts_game = false,
           .needs_window = true}};
}

}  // namespace lp
