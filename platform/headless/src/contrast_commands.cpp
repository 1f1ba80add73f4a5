// contrast SCREEN: the contrast of every text and icon on screen, one line
// each ("SCREEN ELEMENT text|icon RATIO") to the run's contrast report.
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/contrast_survey.h"
#include "platform/headless/src/run_context.h"

namespace lp {

namespace {

Outcome run_contrast(RunContext& ctx, const Command& cmd) {
  for (const ContrastElement& e : contrast_survey(ctx.world())) {
    ctx.report_contrast(cmd.arg(0).text() + " " + contrast_line(e), e.below());
  }
  return Outcome::done();
}

}  // namespace

std::vector<CommandSpec> contrast_commands() {
  return {{.name = "contrast", .shape = "TEXT", .run = run_contrast}};
}

}  // namespace lp
