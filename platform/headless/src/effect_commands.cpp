// expect particles REF N, expect texoffset REF X, expect trigger REF on|off:
// the particle bursts, scrolling materials and trigger volumes of the game.
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/headless/src/literal.h"
#include "platform/media/material.h"
#include "platform/media/particle_burst.h"
#include "platform/physics/box_collider.h"

namespace lp {

namespace {

Check check_particles(RunContext& ctx, const Command& cmd) {
  std::string got;
  const ParticleBurst* p = find_on_object<ParticleBurst>(ctx, *cmd.arg(0).ref, got);
  if (!p) return Check::fail(got);
  return Check::is(p->times_played() == cmd.arg(1).integer, std::to_string(p->times_played()));
}

Check check_texoffset(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Material* m = find_on_object<Material>(ctx, *cmd.arg(0).ref, got);
  if (!m) return Check::fail(got);
  return Check::is(near(m->horizontal_offset(), cmd.arg(1).number),
                   number_text(m->horizontal_offset()));
}

// On while any trigger shape of the object is switched on.
Check check_trigger(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  bool any = false;
  bool on = false;
  for (const auto& c : o->components()) {
    const auto* box = dynamic_cast<const BoxCollider*>(c.get());
    if (!box || !box->alive() || !box->is_trigger()) continue;
    any = true;
    on = on || box->enabled();
  }
  if (!any) return Check::fail("object " + o->path() + " has no trigger shape");
  const bool want = cmd.arg(1).text() == "on";
  return Check::is(on == want, on ? "on" : "off");
}

}  // namespace

std::vector<CommandSpec> effect_commands() {
  return {
      expectation("particles", "REF COUNT", check_particles),
      expectation("texoffset", "REF V", check_texoffset),
      expectation("trigger", "REF on|off", check_trigger),
  };
}

}  // namespace lp
