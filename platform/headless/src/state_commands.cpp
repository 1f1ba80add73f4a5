// restart, set store int|float KEY V, set field Class.field VALUE, log clear.
#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/store/store.h"

namespace lp {

namespace {

// A restart that cannot start the game again leaves stop_reason() set, and
// the run ends there.
Outcome run_restart(RunContext& ctx, const Command&) {
  ctx.restart();
  return Outcome::done();
}

Outcome run_set_store_int(RunContext& ctx, const Command& cmd) {
  Store* store = ctx.store();
  if (!store) return Outcome::failed("no progress store in this game");
  store->set_int(cmd.arg(0).text(), cmd.arg(1).integer);
  return Outcome::done();
}

Outcome run_set_store_float(RunContext& ctx, const Command& cmd) {
  Store* store = ctx.store();
  if (!store) return Outcome::failed("no progress store in this game");
  store->set_float(cmd.arg(0).text(), static_cast<float>(cmd.arg(1).number));
  return Outcome::done();
}

// The value a literal writes into a field that now holds `current`: a bare
// word names an object for an object field, else it is text; the field's
// own codec refuses a wrong kind.
bool value_for(RunContext& ctx, const Literal& l, const Value& current, Value& out,
               std::string& got) {
  using K = Literal::Kind;
  switch (l.kind) {
    case K::kInt:
      out = l.integer;
      return true;
    case K::kFloat:
      out = static_cast<float>(l.number);
      return true;
    case K::kBool:
      out = l.flag;
      return true;
    case K::kString:
    case K::kNone:
      out = l.text;
      return true;
    case K::kWord:
      break;
  }
  if (!current.is<ObjectRef>()) {
    out = l.text;
    return true;
  }
  if (l.text == "none") {
    out = ObjectRef{};
    return true;
  }
  std::string error;
  const auto ref = parse_reference(l.text, error);
  if (!ref) {
    got = l.text + " is not a reference (" + error + ")";
    return false;
  }
  Object* o = find_object(ctx, *ref, got);
  if (!o) return false;
  out = o->ref();
  return true;
}

Outcome run_set_field(RunContext& ctx, const Command& cmd) {
  const Reference& ref = *cmd.arg(0).ref;
  std::string got;
  Component* c = class_component(ref.name, ctx.world(), got);
  if (!c) return Outcome::failed(got);
  const FieldInfo* f = c->class_info().field(ref.field);
  if (!f) return Outcome::failed(ref.name + " has no field " + ref.field);
  // An element is written by writing the whole array with it changed.
  Value whole = f->get(*c);
  Value* slot = &whole;
  std::string seen = ref.name + "." + ref.field;
  for (const Reference::Step& step : ref.steps) {
    auto* list = std::get_if<ValueList>(&slot->v);
    if (!list) return Outcome::failed(seen + " is " + slot->to_string() + ", not an array");
    if (static_cast<std::size_t>(step.index) >= list->size())
      return Outcome::failed(seen + " has " + std::to_string(list->size()) + " elements");
    slot = &(*list)[static_cast<std::size_t>(step.index)];
    seen += "[" + std::to_string(step.index) + "]";
  }
  Value v;
  if (!value_for(ctx, cmd.arg(1).literal, *slot, v, got)) return Outcome::failed(got);
  *slot = std::move(v);
  try {
    f->set(*c, whole);
  } catch (const Fault& e) {
    return Outcome::failed(e.what());
  }
  return Outcome::done();
}

Outcome run_log_clear(RunContext& ctx, const Command&) {
  ctx.log().clear();
  clear_analytics_records(ctx);
  return Outcome::done();
}

}  // namespace

std::vector<CommandSpec> state_commands() {
  return {
      {.name = "restart", .shape = "", .run = run_restart},
      {.name = "set store int", .shape = "KEY N", .run = run_set_store_int},
      {.name = "set store float", .shape = "KEY V", .run = run_set_store_float},
      {.name = "set field", .shape = "Class.field VALUE", .run = run_set_field},
      {.name = "log clear", .shape = "", .run = run_log_clear},
  };
}

}  // namespace lp
