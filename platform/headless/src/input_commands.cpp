// key, button, expect binding: the player's keys and controller buttons by
// SDL's names, through the game's InputMap as the window's keys go.
#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/input/input_map.h"
#include "platform/input/key_names.h"
#include "platform/vehicle/driving.h"

namespace lp {

namespace {

constexpr const char* kNoInputMap = "no input map in this game";

// `keyboard`: a key, which the running session also hears; else a controller's button.
template <std::optional<std::string> (*canonical)(std::string_view),
          std::optional<InputAction> (InputMap::*press)(std::string_view, bool, Driving*),
          bool keyboard>
Outcome run_press(RunContext& ctx, const Command& cmd) {
  const auto name = canonical(cmd.arg(0).text());
  if (!name) return Outcome::stop(cmd.entry->name + ": no such name \"" + cmd.arg(0).text() + "\"");
  InputMap* map = ctx.world().find_service<InputMap>();
  if (!map) return Outcome::failed(kNoInputMap);
  const bool down = cmd.arg(1).text() == "down";
  const auto shell = (map->*press)(*name, down, ctx.world().find_service<Driving>());
  // The pause action is the back key; full screen has no window to change here. Any other
  // key is the running session's as well, as a window's are (a replay's playback keys).
  if (shell == InputAction::kPause && down) ctx.session().back();
  if constexpr (keyboard) {
    if (down && shell != InputAction::kPause && shell != InputAction::kFullscreen) {
      ctx.session().key(*name);
    }
  }
  return Outcome::done();
}

Check check_binding(RunContext& ctx, const Command& cmd) {
  const InputMap* map = ctx.world().find_service<InputMap>();
  if (!map) return Check::fail(kNoInputMap);
  const auto action = input_action_named(cmd.arg(0).text());
  if (!action) return Check::fail("no input action \"" + cmd.arg(0).text() + "\"");
  const std::string line = map->bindings().line(*action);
  return Check::is(line == cmd.arg(0).text() + " " + cmd.arg(1).text(), line);
}

}  // namespace

std::vector<CommandSpec> input_commands() {
  return {
      {.name = "key",
       .shape = "KEY down|up",
       .run = run_press<canonical_key_name, &InputMap::key, true>},
      {.name = "button",
       .shape = "KEY down|up",
       .run = run_press<canonical_button_name, &InputMap::button, false>},
      expectation("binding", "TEXT TEXT", check_binding),
  };
}

}  // namespace lp
