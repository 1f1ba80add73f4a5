/*
 * Gathers the rectangles of what a player can see and tests them against the rectangles of the
 * banners. ui_elements walks the object trees from the roots with one shared list, and an object
 * met later can remove what earlier ones put there, so the order of roots and children matters.
 * banner_overlaps repeats the walk for each screen model, since both the layout and the banner
 * frames depend on its size.
 */
#include "platform/headless/src/banner_clearance.h"

#include <string_view>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/steering_wheel.h"

namespace lp {

namespace {

template <class T>
bool has_live(const Object& o) {
  // The search goes on past a dead or disabled component, as a live one may follow; the cast also
  // finds classes derived from T.
  for (const auto& c : o.components()) {
    if (dynamic_cast<const T*>(c.get()) && c->alive() && c->enabled()) return true;
  }
  return false;
}

bool is_control(const Object& o) {
  return has_live<Button>(o) || has_live<Slider>(o) || has_live<DriveButton>(o) ||
         has_live<SteeringWheel>(o);
}

bool shows_text(const Object& o) {
  const Text* t = o.get_component<Text>();
  return t && t->alive() && t->enabled() && t->text.find_first_not_of(" \t\n") != std::string::npos;
}

// A figure: digits, with blanks and the signs of a count, a time or a sum
// between them (" 1500", "0/3", "02:59", "+50").
bool shows_figure(const std::string& text) {
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (std::string_view(" \t+-/:.,").find(c) == std::string_view::npos) {
      return false;
    }
  }
  // At least one digit is needed: "0/3" is a figure, "--:--" is not, and "Level 3" has already
  // failed at its first letter.
  return digit;
}

bool shows_image(const Object& o) {
  const Image* image = o.get_component<Image>();
  return image && image->alive() && image->enabled() && image->shown && image->color.a >= 0.5f;
}

bool is_backdrop(const Object& o, const ScreenRect& r, const ScreenRect& screen) {
  if (!shows_image(o)) return false;
  return r.x <= screen.x && r.y <= screen.y && r.x + r.w >= screen.x + screen.w &&
         r.y + r.h >= screen.y + screen.h;
}

// An inactive object cuts off its whole subtree, while one without an enabled Rect adds nothing
// itself but still has its children visited.
void collect(const ObjectRef& ref, const ScreenRect& screen, bool images,
             std::vector<UiElement>& out) {
  const Object* o = ref.get();
  if (!o || !o->active_in_hierarchy()) return;
  if (const Rect* rect = o->get_component<Rect>(); rect && rect->enabled()) {
    const ScreenRect r = rect->screen_rect(screen);
    // A counter shows through a panel: players read their coins and hits
    // behind the result panel.
    if (is_backdrop(*o, r, screen))
      std::erase_if(out, [](const UiElement& e) { return !e.counter; });
    // Tested after the erase, so a control that is itself a backdrop stays in the list.
    if (is_control(*o)) {
      out.push_back({o->path(), r});
      return;  // its label is inside it
    }
    if (shows_text(*o)) {
      out.push_back({o->path(), r, shows_figure(o->get_component<Text>()->text)});
    } else if (images && shows_image(*o)) {
      out.push_back({o->path(), r});
    }
  }
  for (const ObjectRef& c : o->children()) collect(c, screen, images, out);
}

bool overlap(const ScreenRect& a, const ScreenRect& b) {
  // Strict comparisons: a banner starting at y 660 leaves a text ending at 660 free.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::vector<UiElement> ui_elements(const World& world, const ScreenRect& screen, bool images) {
  std::vector<UiElement> elements;
  for (const ObjectRef& r : world.roots()) collect(r, screen, images, elements);
  return elements;
}

std::vector<BannerOverlap> banner_overlaps(const World& world, const AdsScreen& ads) {
  std::vector<BannerOverlap> found;
  for (const ScreenModel& model : screen_models()) {
    const std::vector<UiElement> elements = ui_elements(world, model.reference());
    const std::vector<ScreenRect> frames = banner_rects(ads, model.reference());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      for (const UiElement& e : elements) {
        // The frames must stand in the order of ads.banners, because the index alone ties a frame
        // to its slot.
        if (overlap(frames[i], e.rect)) found.push_back({ads.banners[i].slot, e.path, model.name});
      }
    }
  }
  return found;
}

}  // namespace lp
