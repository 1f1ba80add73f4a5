// expect opened URL: an external link the game opened (recorded by the
// device's ExternalLinks; the headless game never starts a browser).
#include <algorithm>

#include "platform/device/external_links.h"
#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"

namespace lp {

namespace {

Check check_opened(RunContext& ctx, const Command& cmd) {
  const ExternalLinks* links = ctx.world().find_service<ExternalLinks>();
  if (!links) return Check::fail("no external links in this game");
  const auto& opened = links->opened();
  if (std::find(opened.begin(), opened.end(), cmd.arg(0).text()) != opened.end())
    return Check::pass();
  if (opened.empty()) return Check::fail("no link opened");
  std::string got = "opened";
  for (const auto& url : opened) got += " " + quote(url);
  return Check::fail(got);
}

}  // namespace

std::vector<CommandSpec> link_commands() {
  return {expectation("opened", "URL", check_opened)};
}

}  // namespace lp
