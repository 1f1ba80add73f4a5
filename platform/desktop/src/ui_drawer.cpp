/*
 * Draws the UI by walking the world's objects from the roots, parents before children. Each visit
 * receives its own copy of a look and a transform, changes them for its object and hands them on,
 * so a change reaches the subtree but not the siblings. Layout and transforms are worked out in
 * reference pixels, and the letterbox turns the result into output pixels just before drawing. The
 * letterbox and pointer are stored by draw() first, since the walk reads them from the members.
 */
#include "platform/desktop/src/ui_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/drive_button.h"
#include "platform/vehicle/steering_wheel.h"

namespace lp {

namespace {

// Gives the first component of type T that is both alive and enabled, passing over disabled ones,
// or nullptr. The object keeps ownership.
template <class T>
const T* enabled_component(const Object& o) {
  for (const auto& c : o.components()) {
    if (const auto* t = dynamic_cast<const T*>(c.get()); t && t->alive() && t->enabled()) return t;
  }
  return nullptr;
}

// How far a held button sinks, reference pixels.
constexpr float kPressedDrop = 2.0f;
// Slider parts, in reference pixels.
constexpr float kTrackHeight = 12.0f;
constexpr float kKnobDiameter = 36.0f;
constexpr Color kTrackColor{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kFillColor{1.0f, 0.72f, 0.01f, 1.0f};  // amber
constexpr Color kKnobColor{1.0f, 1.0f, 1.0f, 1.0f};
// A text's outline, as a share of its font size (2 px at 32 px).
constexpr float kOutlineShare = 1.0f / 16.0f;

}  // namespace

// Greys first, then lightens, then shades. Luma is taken before the loop overwrites the channels.
// With grey 0.5, pure red has luma 0.299 and a grey target of 0.339, so red becomes about 0.67 and
// green and blue about 0.17.
Color UiDrawer::apply(const Look& look, Color c) const {
  auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  for (float* ch : {&c.r, &c.g, &c.b}) {
    *ch = mix(*ch, luma * 0.8f + 0.1f, look.grey);
    *ch = mix(*ch, 1.0f, look.lighten) * look.shade;
  }
  c.a *= look.alpha;
  return c;
}

void UiDrawer::draw(const World& world, const Letterbox& box, const PointerInput& pointer) {
  box_ = box;
  pointer_ = &pointer;
  for (const ObjectRef& r : world.roots()) {
    if (const Object* o = r.get()) visit(*o, Look{}, UiTransform{});
  }
}

void UiDrawer::visit(const Object& o, Look look, UiTransform transform) {
  if (!o.active_in_hierarchy()) return;
  const Rect* rect = enabled_component<Rect>(o);
  if (const Button* b = enabled_component<Button>(o)) {
    if (!b->interactable) {
      // Grey is set but alpha multiplied: a disabled button inside another stays half grey, yet
      // its alpha falls to 0.3025.
      look.grey = 0.5f;
      look.alpha *= 0.55f;
    } else if (pointer_->held_button() == b && pointer_->held_inside()) {
      look.shade *= 0.8f;
      // The shift is applied last, after the parents' map, so the drop is straight down the screen
      // by the same amount however the parents are turned or scaled.
      transform = UiTransform::shift({0.0f, kPressedDrop}).after(transform);
    } else if (!pointer_->held_button() && pointer_->hovered_button() == b) {
      look.lighten = 0.08f;
    }
  }
  // A pedal or arrow held down sinks and darkens as a held button does.
  if (const DriveButton* d = enabled_component<DriveButton>(o); d && d->pressed) {
    look.shade *= 0.8f;
    transform = UiTransform::shift({0.0f, kPressedDrop}).after(transform);
  }
  // An object without a Rect draws nothing and adds no turn or scale of its own, but its children
  // are still visited.
  if (rect) {
    const Placement placed = rect->placement({0, 0, kReferenceWidth, kReferenceHeight});
    const ScreenRect& laid = placed.rect;
    // Output pixels per designed pixel of this element: the window's, times the UI scale.
    const float px = box_.scale * placed.scale;
    // The Rect's pivot counts y upward while the screen counts it downward: pivot y 0.25 in a box
    // 100 high lies 75 below its top.
    const glm::vec2 pivot(laid.x + rect->pivot.x * laid.w,
                          laid.y + (1.0f - rect->pivot.y) * laid.h);
    const glm::vec3 scale = o.local_scale();
    float degrees = to_euler_degrees(o.local_rotation()).z;  // counter-clockwise
    // The on-screen wheel shows how far it is turned (its angle is clockwise).
    if (const SteeringWheel* wheel = enabled_component<SteeringWheel>(o);
        wheel && std::isfinite(wheel->angle)) {
      degrees -= wheel->angle;
    }
    // The object's own turn and scale act first, on the unturned layout, and the parents' map
    // follows. Swapping the order would turn it about the wrong point.
    transform = transform.after(UiTransform::about(pivot, degrees, {scale.x, scale.y}));
    glm::vec2 pivot_at;
    const ScreenRect r = placed_rect(laid, pivot, transform, pivot_at);
    const ScreenRect out = box_.to_output(r);
    const Turn turn{transform.angle(), box_.to_output(pivot_at)};
    if (const Image* image = enabled_component<Image>(o); image && image->shown) {
      const bool fills_screen = r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= kReferenceWidth &&
                                r.y + r.h >= kReferenceHeight;
      sprites_.draw(image->sprite.name, out, apply(look, image->color), px, fills_screen, turn);
    }
    if (const Slider* s = enabled_component<Slider>(o)) draw_slider(*s, out, look, px);
    if (const Text* t = enabled_component<Text>(o)) {
      const float size = t->font_size * px;
      const TextAlign align = parse_text_align(t->align);
      if (t->outline.a > 0.0f) {
        // The outline: the text drawn eight times round its place, then the letters over it.
        const float w = std::max(1.0f, size * kOutlineShare);
        const Color ink = apply(look, t->outline);
        for (int dx = -1; dx <= 1; ++dx) {
          for (int dy = -1; dy <= 1; ++dy) {
            if (dx == 0 && dy == 0) continue;
            const glm::vec2 by(static_cast<float>(dx) * w, static_cast<float>(dy) * w);
            // The pivot moves with the box, so each copy is the turned text shifted by exactly
            // `by`.
            text_.draw_in_box(t->text, size, ink, align, {out.x + by.x, out.y + by.y, out.w, out.h},
                              {turn.angle, turn.pivot + by});
          }
        }
      }
      text_.draw_in_box(t->text, size, apply(look, t->color), align, out, turn);
    }
  }
  for (const ObjectRef& c : o.children()) {
    if (const Object* child = c.get()) visit(*child, look, transform);
  }
}

void UiDrawer::draw_slider(const Slider& s, const ScreenRect& r, const Look& base, float px) {
  Look look = base;
  // Only this local copy of the look changes, so the object's Image, Text and children are not
  // faded with the slider.
  if (!s.interactable) {
    look.grey = 0.5f;
    look.alpha *= 0.55f;
  }
  const float span = s.max - s.min;
  // An empty range puts the knob at the start instead of dividing by zero. A reversed one works:
  // from 10 to 0, value 4 gives 0.6.
  const float t = span != 0.0f ? std::clamp((s.value - s.min) / span, 0.0f, 1.0f) : 0.0f;
  const float track_h = std::min(r.h, kTrackHeight * px);
  const ScreenRect track{r.x, r.y + (r.h - track_h) * 0.5f, r.w, track_h};
  sprites_.draw("bar", track, apply(look, kTrackColor), track_h / 22.0f / 2.0f);
  sprites_.draw("bar", {track.x, track.y, track.w * t, track.h}, apply(look, kFillColor),
                track_h / 22.0f / 2.0f);
  const float knob = std::min(r.h, kKnobDiameter * px);
  // The knob's centre runs from edge to edge, so at either end half of it hangs outside the
  // rectangle.
  const float cx = r.x + r.w * t, cy = r.y + r.h * 0.5f;
  sprites_.draw("circle", {cx - knob * 0.5f, cy - knob * 0.5f + knob * 0.06f, knob, knob},
                apply(look, {0.0f, 0.0f, 0.0f, 0.3f}), px);
  sprites_.draw("circle", {cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, apply(look, kKnobColor),
                px);
}

}  // namespace lp
