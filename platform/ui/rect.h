// Rect: where a UI element sits on the 1280x720 reference screen.
//
// Anchors are fractions of the parent rectangle (0,0 bottom-left .. 1,1
// top-right); `position` is the offset of the pivot from the anchor point
// and `size` the element's size, both in reference pixels. A panel that
// fills its parent has anchor_min (0,0), anchor_max (1,1) and size (0,0),
// size then being added to the anchored span.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left origin, reference pixels
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  // Wholly inside `outer`, within a hundredth of a pixel.
  bool inside(const ScreenRect& outer) const;
};

// Where an element lies and how much larger than designed it is drawn (its texts' size and
// its parts': the player's UiScale, less where the element's group had to fit).
struct Placement {
  ScreenRect rect;
  float scale = 1.0f;
};

class Rect : public Component {
 public:
  static constexpr std::string_view kClassName = "Rect";
  static void describe(ClassBuilder<Rect>& c);

  glm::vec2 anchor_min{0.5f, 0.5f};
  glm::vec2 anchor_max{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};
  glm::vec2 size{100.0f, 100.0f};

  // The rectangle on the reference screen, through the parents' Rects (an
  // object without a Rect parent is placed on the whole screen).
  ScreenRect screen_rect() const;
  // The same on a screen of another shape: `screen` in reference pixels, as
  // a wider phone keeps the reference height (1560x720 at 19.5:9).
  ScreenRect screen_rect(const ScreenRect& screen) const { return placement(screen).rect; }
  // The same with the scale it is drawn at, under the World's UiScale (ui_scale.h).
  Placement placement(const ScreenRect& screen) const;
  // Where it lies as designed: on the reference screen at the designed size.
  ScreenRect designed_rect() const;
  // This rectangle placed in its parent's, as screen_rect() places it once it has worked the
  // parent's out (a walk down the tree passes each parent's on).
  // `scale` multiplies its size and its offset from the anchor point (UiScale). Inline: the
  // fading texts place the UI every frame.
  ScreenRect placed_in(const ScreenRect& parent, float scale = 1.0f) const;
};

inline ScreenRect Rect::placed_in(const ScreenRect& parent, float scale) const {
  // Anchors count from the bottom-left; the screen's y grows downwards.
  const float ax0 = parent.x + anchor_min.x * parent.w;
  const float ax1 = parent.x + anchor_max.x * parent.w;
  const float ay0 = parent.y + (1.0f - anchor_max.y) * parent.h;
  const float ay1 = parent.y + (1.0f - anchor_min.y) * parent.h;
  const float w = (ax1 - ax0) + size.x * scale;
  const float h = (ay1 - ay0) + size.y * scale;
  const float cx = (ax0 + ax1) * 0.5f + position.x * scale;
  const float cy = (ay0 + ay1) * 0.5f - position.y * scale;
  return {cx - pivot.x * w, cy - (1.0f - pivot.y) * h, w, h};
}

}  // namespace lp
