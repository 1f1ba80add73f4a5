// expect inview REF true|false, expect textclear: what the player sees of the
// 3D scene through the drawn camera on the 1280x720 reference screen, with
// the UI over it.
#include <optional>
#include <string>
#include <typeindex>

#include "platform/engine/world.h"
#include "platform/headless/src/banner_clearance.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

constexpr ScreenRect kScreen{0, 0, kReferenceWidth, kReferenceHeight};

std::string percent(float share) {
  return std::to_string(static_cast<int>(share * 100.0f));
}

// Shown on the picture, and no control or shown text of the UI over that point.
Check check_inview(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const Camera* camera = drawn_camera(ctx.world());
  if (!camera) return Check::fail("no camera is drawn");
  const auto p = CameraView(*camera).to_picture(o->position());
  if (!p) {
    got = "behind the camera or beyond its range";
  } else if (p->x < 0.0f || p->x > 1.0f || p->y < 0.0f || p->y > 1.0f) {
    got = "off the picture at " + percent(p->x) + "% " + percent(p->y) + "%";
  } else {
    const float x = p->x * kScreen.w, y = p->y * kScreen.h;
    for (const UiElement& e : ui_elements(ctx.world(), kScreen)) {
      if (e.rect.contains(x, y)) got = "under " + e.path;
    }
  }
  const bool seen = got.empty();
  return Check::is(seen == cmd.arg(1).flag, seen ? std::string("in view") : got);
}

// No 3D text the drawn camera shows meets a control or a shown text of the UI.
Check check_textclear(RunContext& ctx, const Command&) {
  World& world = ctx.world();
  const Camera* camera = drawn_camera(world);
  if (!camera) return Check::fail("no camera is drawn");
  const CameraView view(*camera);
  const std::vector<UiElement> ui = ui_elements(world, kScreen);
  std::string got;
  const ClassInfo* cls = world.registry().find(std::type_index(typeid(Text3D)));
  for (Component* c : cls ? world.components_of(*cls) : std::vector<Component*>{}) {
    if (!c->is_active_and_enabled()) continue;
    const auto& text = static_cast<const Text3D&>(*c);
    const auto box = view.text_box(text.text, text.size, c->owner().position());
    if (!box || text.color.a <= 0.0f) continue;
    for (const UiElement& e : ui) {
      const PictureBox r{e.rect.x / kScreen.w, e.rect.y / kScreen.h,
                         (e.rect.x + e.rect.w) / kScreen.w, (e.rect.y + e.rect.h) / kScreen.h};
      if (!box->meets(r)) continue;
      if (!got.empty()) got += ", ";
      got += c->owner().path() + " meets " + e.path;
    }
  }
  return Check::is(got.empty(), got.empty() ? std::string("clear") : got);
}

}  // namespace

std::vector<CommandSpec> view_commands() {
  return {
      expectation("inview", "REF true|false", check_inview),
      expectation("textclear", "", check_textclear),
  };
}

}  // namespace lp
