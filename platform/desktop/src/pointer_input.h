// PointerInput: the mouse (or a finger) on the UI, in reference pixels.
//
// A press goes to the topmost UI element under the pointer: the last, in
// hierarchy order, of the objects active in the hierarchy whose Rect holds
// the point and that show an Image or carry a Button or Slider (texts do
// not catch the pointer). From there the nearest Button or Slider on it or
// above it takes the press, so a press on a button's icon presses the
// button; an Image with neither blocks what lies beneath.
//
// A button is clicked when the pointer is pressed and released on it, and
// the click goes through Button::click(), the path the automation's
// `press` takes. A slider follows the pointer from the press until the
// release.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/ref.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp {

class World;
class Object;

// What the pointer is over: the element hit and the control that takes it
// (neither set when nothing is hit).
struct UiHit {
  Object* element = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
};
UiHit hit_test(const World& world, glm::vec2 point);

class PointerInput {
 public:
  void press(const World& world, glm::vec2 point);
  void move(const World& world, glm::vec2 point);
  void release(const World& world, glm::vec2 point);
  // The pointer left the window or the window lost focus: a held press ends without a click.
  void cancel();

  // For drawing: the button held down, and whether the pointer is still on it.
  const Button* held_button() const { return held_.get(); }
  bool held_inside() const { return held_inside_; }
  // The control under the pointer while nothing is held.
  const Button* hovered_button() const { return hovered_.get(); }

 private:
  void drag(const World& world, glm::vec2 point);

  Ref<Button> held_;
  bool held_inside_ = false;
  Ref<Slider> dragged_;
  Ref<Button> hovered_;
};

// The slider value for a pointer at `x` (reference pixels) on a slider
// whose Rect spans `rect`: min at the left edge, max at the right.
float slider_value_at(const Slider& slider, const ScreenRect& rect, float x);

}  // namespace lp
