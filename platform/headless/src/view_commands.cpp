// expect inview REF true|false, expect textclear: what the player sees of the
// 3D scene through the drawn camera on the 1280x720 reference screen, with
// the UI over it; expect rect REF X Y W H: where a UI element lies on it;
// expect onscreen: that the UI lies wholly on each screen it is laid out for.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/world.h"
#include "platform/headless/src/banner_clearance.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/headless/src/literal.h"
#include "platform/media/camera.h"
#include "platform/media/camera_view.h"
#include "platform/media/mesh.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp {

namespace {

constexpr ScreenRect kScreen{0, 0, kReferenceWidth, kReferenceHeight};

PictureBox picture_box(const ScreenRect& r) {
  return {r.x / kScreen.w, r.y / kScreen.h, (r.x + r.w) / kScreen.w, (r.y + r.h) / kScreen.h};
}

std::string percent(float share) {
  return std::to_string(static_cast<int>(share * 100.0f));
}

// Shown on the picture, and nothing of the UI over it: no control, shown text or shown image
// at least half opaque. An object with a mesh is its mesh's box (every corner on the
// picture, nothing over the rectangle round them); any other its point.
Check check_inview(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const Camera* camera = drawn_camera(ctx.world());
  if (!camera) return Check::fail("no camera is drawn");
  std::vector<glm::vec3> corners{o->position()};
  if (const Mesh* mesh = o->get_component<Mesh>()) {
    corners.clear();
    const glm::vec3 half = o->lossy_scale() * mesh->size * 0.5f;
    for (int k = 0; k < 8; ++k) {
      const glm::vec3 sign(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
      corners.push_back(o->position() + o->rotation() * (half * sign));
    }
  }
  const CameraView view(*camera);
  PictureBox box{1, 1, 0, 0};
  for (const glm::vec3& corner : corners) {
    const auto p = view.to_picture(corner);
    if (!p) {
      got = "behind the camera or beyond its range";
    } else if (p->x < 0.0f || p->x > 1.0f || p->y < 0.0f || p->y > 1.0f) {
      got = "off the picture at " + percent(p->x) + "% " + percent(p->y) + "%";
    } else {
      box = {std::min(box.x0, p->x), std::min(box.y0, p->y), std::max(box.x1, p->x),
             std::max(box.y1, p->y)};
    }
  }
  // A point is a box of a pixel.
  box.x1 = std::max(box.x1, box.x0 + 1.0f / kScreen.w);
  box.y1 = std::max(box.y1, box.y0 + 1.0f / kScreen.h);
  if (got.empty()) {
    for (const UiElement& e : ui_elements(ctx.world(), kScreen, true)) {
      if (box.meets(picture_box(e.rect))) got = "under " + e.path;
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
      if (!box->meets(picture_box(e.rect))) continue;
      if (!got.empty()) got += ", ";
      got += c->owner().path() + " meets " + e.path;
    }
  }
  return Check::is(got.empty(), got.empty() ? std::string("clear") : got);
}

// A UI element's place on the reference screen, each within half a pixel.
Check check_rect(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Rect* rect = find_on_object<Rect>(ctx, *cmd.arg(0).ref, got);
  if (!rect) return Check::fail(got);
  const ScreenRect r = rect->screen_rect();
  const float want[] = {
      static_cast<float>(cmd.arg(1).number), static_cast<float>(cmd.arg(2).number),
      static_cast<float>(cmd.arg(3).number), static_cast<float>(cmd.arg(4).number)};
  const float have[] = {r.x, r.y, r.w, r.h};
  bool held = true;
  for (int i = 0; i < 4; ++i) held = held && std::abs(have[i] - want[i]) <= 0.5f;
  return Check::is(held, number_text(r.x) + " " + number_text(r.y) + " " + number_text(r.w) + " " +
                             number_text(r.h));
}

// Every control and shown text a player sees lies wholly on the screen, on each screen the
// game is laid out for.
Check check_onscreen(RunContext& ctx, const Command&) {
  std::string got;
  for (const ScreenModel& model : screen_models()) {
    const ScreenRect screen = model.reference();
    for (const UiElement& e : ui_elements(ctx.world(), screen)) {
      if (e.rect.inside(screen)) continue;
      if (!got.empty()) got += ", ";
      got += e.path + " at " + number_text(e.rect.x) + " " + number_text(e.rect.y) + " " +
             number_text(e.rect.w) + " " + number_text(e.rect.h) + " on " + model.name;
    }
  }
  return Check::is(got.empty(), got.empty() ? std::string("on screen") : got);
}

}  // namespace

std::vector<CommandSpec> view_commands() {
  return {
      expectation("rect", "REF V V V V", check_rect),
      expectation("inview", "REF true|false", check_inview),
      expectation("textclear", "", check_textclear),
      expectation("onscreen", "", check_onscreen),
  };
}

}  // namespace lp
