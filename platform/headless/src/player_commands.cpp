// press CALL [ARG], call CALL [ARG], slider REF V: what a player does with
// the UI, through the same paths a click or a drag in the window takes.
#include <algorithm>
#include <typeindex>

#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

std::string kinds_text(const std::vector<ArgKind>& kinds) {
  std::string out;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    out += (i == 0 ? "" : i + 1 == kinds.size() ? " or " : ", ");
    out += arg_kind_name(kinds[i]);
  }
  return out;
}

// The arguments the script's ARG stands for, as the operation takes them;
// empty with `got` set when it takes none of them.
std::vector<OpArg> op_args(const Command& cmd, const std::string& cls, const std::string& op,
                           const std::vector<ArgKind>& kinds, std::string& got) {
  if (kinds.empty()) {
    got = cls + " has no operation " + op;
    return {};
  }
  const Literal none;
  auto args = op_args_for(cmd.has(1) ? cmd.arg(1).literal : none, kinds);
  if (args.empty()) got = cls + "." + op + " takes " + kinds_text(kinds);
  return args;
}

std::vector<ArgKind> kinds_of(const ClassInfo& info, const std::string& op) {
  std::vector<ArgKind> kinds;
  for (const OpInfo* o : info.ops_named(op)) kinds.push_back(o->arg);
  return kinds;
}

std::string paths(const std::vector<Button*>& buttons) {
  constexpr std::size_t kShown = 4;
  std::string out;
  for (std::size_t i = 0; i < buttons.size() && i < kShown; ++i)
    out += (i ? ", " : "") + buttons[i]->owner().path();
  if (buttons.size() > kShown) out += ", ...";
  return out;
}

Outcome run_press(RunContext& ctx, const Command& cmd) {
  World& world = ctx.world();
  // A tap lands on the full-screen ad (or on nothing, in the background),
  // never on the game's buttons below it.
  if (world.covered()) {
    return Outcome::failed("the game is covered (a full-screen ad, or the app in the background)");
  }
  const std::string& cls = cmd.arg(0).text();
  const std::string& op = cmd.arg(0).member;
  std::string got;
  // The argument forms a binding may hold to match; empty: any argument.
  std::vector<OpArg> wanted;
  if (cmd.has(1)) {
    std::vector<ArgKind> kinds;
    if (cls == "Object") {
      if (op == "SetActive") kinds.push_back(ArgKind::kBool);  // the bindings' own operation
    } else if (const ClassInfo* info = world.registry().find(cls)) {
      kinds = kinds_of(*info, op);
    } else {
      return Outcome::failed("no class " + cls);
    }
    wanted = op_args(cmd, cls, op, kinds, got);
    if (wanted.empty()) return Outcome::failed(got);
  }
  const ClassInfo* button_class = world.registry().find(std::type_index(typeid(Button)));
  if (!button_class) return Outcome::failed("no Button class in this game");
  std::vector<Button*> usable, blocked;
  for (Component* c : world.components_of(*button_class)) {
    auto* b = static_cast<Button*>(c);
    const bool calls = wanted.empty() ? b->calls(cls, op, nullptr)
                                      : std::any_of(wanted.begin(), wanted.end(),
                                                    [&](auto& a) { return b->calls(cls, op, &a); });
    if (!calls) continue;
    (b->interactable && b->is_active_and_enabled() ? usable : blocked).push_back(b);
  }
  if (usable.size() == 1) {
    usable.front()->click();
    return Outcome::done();
  }
  const std::string what = wanted.empty() ? cls + "." + op : call_text(cls, op, wanted.front());
  if (!usable.empty()) {
    return Outcome::failed(std::to_string(usable.size()) + " buttons call " + what + ": " +
                           paths(usable));
  }
  got = "no active interactable button calls " + what;
  if (!blocked.empty()) got += " (" + paths(blocked) + ": inactive or not interactable)";
  return Outcome::failed(got);
}

// As a scene binding calls it: a fault inside is the game's, logged by the
// engine, and the script goes on.
Outcome run_call(RunContext& ctx, const Command& cmd) {
  const std::string& cls = cmd.arg(0).text();
  const std::string& op = cmd.arg(0).member;
  std::string got;
  Component* c = class_component(cls, ctx.world(), got);
  if (!c) return Outcome::failed(got);
  const auto args = op_args(cmd, cls, op, kinds_of(c->class_info(), op), got);
  if (args.empty()) return Outcome::failed(got);
  ctx.world().call_op(*c, op, args.front());
  return Outcome::done();
}

Outcome run_slider(RunContext& ctx, const Command& cmd) {
  std::string got;
  Slider* s = find_on_object<Slider>(ctx, *cmd.arg(0).ref, got);
  if (!s) return Outcome::failed(got);
  if (!s->is_active_and_enabled())
    return Outcome::failed("slider " + s->owner().path() + " is not active");
  if (!s->interactable)
    return Outcome::failed("slider " + s->owner().path() + " is not interactable");
  s->set_value(static_cast<float>(cmd.arg(1).number));
  return Outcome::done();
}

}  // namespace

std::vector<CommandSpec> player_commands() {
  return {
      {.name = "press", .shape = "CALL [ARG]", .run = run_press},
      {.name = "call", .shape = "CALL [ARG]", .run = run_call},
      {.name = "slider", .shape = "REF V", .run = run_slider},
  };
}

}  // namespace lp
