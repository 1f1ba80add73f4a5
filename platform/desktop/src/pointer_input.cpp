/*
 * Turns pointer events into changes on UI controls. A press hit-tests the object tree, climbs from
 * the element found to the nearest control and stores a Ref to it; later moves and the release act
 * on that stored control wherever the pointer goes. Sliders and wheels change while the pointer
 * moves, whereas a button acts only on release, after a second hit test. Each press starts by
 * cancelling what was held, so at most one control is held at a time.
 */
#include "platform/desktop/src/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/steering_wheel.h"

namespace lp {

namespace {

// An Image counts only while shown, but an enabled control counts without one. Interactable is not
// looked at here, so a greyed-out button still blocks what lies beneath.
bool catches_pointer(const Object& o) {
  for (const auto& c : o.components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get()); image && image->shown) return true;
    if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
        dynamic_cast<const DriveButton*>(c.get()) || dynamic_cast<const SteeringWheel*>(c.get())) {
      return true;
    }
  }
  return false;
}

// Visits parents before children and overwrites `top` on each hit, so the last one in hierarchy
// order remains. An inactive object ends its branch, while a Rect that misses the point does not:
// children may lie outside their parent.
void collect_topmost(const ObjectRef& ref, glm::vec2 p, Object*& top) {
  Object* o = ref.get();
  if (!o || !o->active_in_hierarchy()) return;
  if (const Rect* rect = o->get_component<Rect>(); rect && rect->enabled() && catches_pointer(*o)) {
    if (rect->screen_rect().contains(p.x, p.y)) top = o;
  }
  for (const ObjectRef& c : o->children()) collect_topmost(c, p, top);
}

template <class T>
T* enabled_component(const Object& o) {
  for (const auto& c : o.components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive() && t->enabled()) return t;
  }
  return nullptr;
}

template <class T>
std::shared_ptr<T> shared_of(T* c) {
  return c ? c->owner().template get_shared<T>() : nullptr;
}

}  // namespace

UiHit hit_test(const World& world, glm::vec2 point) {
  UiHit hit;
  for (const ObjectRef& r : world.roots()) collect_topmost(r, point, hit.element);
  // Stops at the first object carrying a control, so the fields set all belong to one object; with
  // none up to the root they end null.
  for (Object* o = hit.element; o; o = o->parent().get()) {
    hit.button = enabled_component<Button>(*o);
    hit.slider = enabled_component<Slider>(*o);
    hit.drive_button = enabled_component<DriveButton>(*o);
    hit.wheel = enabled_component<SteeringWheel>(*o);
    if (hit.button || hit.slider || hit.drive_button || hit.wheel) break;
  }
  return hit;
}

float slider_value_at(const Slider& slider, const ScreenRect& rect, float x) {
  // A Rect without width would divide by zero, so it gives min. With x 100, w 200 and a range of 0
  // to 10, a pointer at 150 gives 2.5.
  const float t = rect.w > 0.0f ? std::clamp((x - rect.x) / rect.w, 0.0f, 1.0f) : 0.0f;
  return slider.min + t * (slider.max - slider.min);
}

void PointerInput::press(const World& world, glm::vec2 point) {
  cancel();
  const UiHit hit = hit_test(world, point);
  if (hit.slider && hit.slider->interactable) {
    dragged_ = shared_of(hit.slider);
    drag(world, point);
  } else if (hit.button && hit.button->interactable) {
    held_ = shared_of(hit.button);
    held_inside_ = true;
  } else if (hit.drive_button) {
    drive_button_ = shared_of(hit.drive_button);
    hit.drive_button->press();
  } else if (hit.wheel) {
    wheel_ = shared_of(hit.wheel);
    hit.wheel->held = true;
    if (const Rect* rect = hit.wheel->owner().get_component<Rect>()) {
      const ScreenRect r = rect->screen_rect();
      // Starting from the bearing at the press keeps the wheel from jumping when it is grabbed.
      wheel_pointer_deg_ = pointer_bearing({r.x + r.w / 2, r.y + r.h / 2}, point);
    }
  }
}

float pointer_bearing(glm::vec2 centre, glm::vec2 point) {
  const glm::vec2 d = point - centre;
  return std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
}

// From 170 to -170 the difference is -340, which becomes 20: the short way across the seam.
float bearing_turn(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Adds up small turns instead of taking the bearing as the angle, so the wheel can go past half a
// turn.
void PointerInput::turn(glm::vec2 point) {
  SteeringWheel* w = wheel_.get();
  const Rect* rect = w ? w->owner().get_component<Rect>() : nullptr;
  if (!w || !rect || !w->is_active_and_enabled()) {
    wheel_ = {};
    return;
  }
  const ScreenRect r = rect->screen_rect();
  const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  // Near the hub the bearing jumps with every pixel: wait for the pointer
  // to come out a little (a tenth of the wheel's size).
  const glm::vec2 d = point - centre;
  if (std::hypot(d.x, d.y) < 0.1f * std::min(r.w, r.h)) return;
  const float bearing = pointer_bearing(centre, point);
  // std::clamp needs its lower bound not above the upper, hence no negative lock; a NaN angle
  // would pass through the clamp and stick.
  const float lock = std::max(0.0f, w->maxAngle);
  const float angle = std::isnan(w->angle) ? 0.0f : w->angle;
  w->angle = std::clamp(angle + bearing_turn(wheel_pointer_deg_, bearing), -lock, lock);
  wheel_pointer_deg_ = bearing;
}

void PointerInput::let_go_of_drive_controls() {
  if (DriveButton* b = drive_button_.get()) b->pressed = false;
  if (SteeringWheel* w = wheel_.get()) w->held = false;
  drive_button_ = {};
  wheel_ = {};
}

void PointerInput::drag(const World&, glm::vec2 point) {
  Slider* s = dragged_.get();
  if (!s || !s->is_active_and_enabled() || !s->interactable) {
    dragged_ = {};
    return;
  }
  const Rect* rect = s->owner().get_component<Rect>();
  if (rect) s->set_value(slider_value_at(*s, rect->screen_rect(), point.x));
}

void PointerInput::move(const World& world, glm::vec2 point) {
  if (wheel_) {
    turn(point);
    return;
  }
  if (drive_button_) return;
  if (dragged_) {
    drag(world, point);
    return;
  }
  const UiHit hit = hit_test(world, point);
  if (held_) {
    // Sliding back onto the button sets this again, as the hold itself lasts until release.
    held_inside_ = hit.button == held_.get();
    return;
  }
  hovered_ = hit.button && hit.button->interactable ? shared_of(hit.button) : nullptr;
}

void PointerInput::release(const World& world, glm::vec2 point) {
  // Applies the last stretch of movement before the hold ends.
  if (wheel_) turn(point);
  let_go_of_drive_controls();
  if (dragged_) {
    drag(world, point);
    dragged_ = {};
    return;
  }
  Button* b = held_.get();
  // The hold is cleared before click() runs, so whatever the click sets off finds no button held.
  held_ = {};
  held_inside_ = false;
  if (!b) return;
  // The button must still be the one under the pointer: pressing, sliding
  // off and letting go is no click, as on a phone.
  if (hit_test(world, point).button == b) b->click();
}

void PointerInput::cancel() {
  let_go_of_drive_controls();
  held_ = {};
  held_inside_ = false;
  dragged_ = {};
}

}  // namespace lp
