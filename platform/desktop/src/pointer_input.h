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
// release. A DriveButton (a pedal, an arrow) is pressed for as long as the
// pointer holds it; a SteeringWheel is held and turns with the pointer
// going round its centre, up to its full lock either way.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/ref.h"
#include "platform/ui/rect.h"
#include "platform/ui/widgets.h"

namespace lp {

class DriveButton;
class Object;
class SteeringWheel;
class World;

// What the pointer is over: the element hit and the control that takes it
// (neither set when nothing is hit).
struct UiHit {
  Object* element = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  DriveButton* drive_button = nullptr;
  SteeringWheel* wheel = nullptr;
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
  void turn(glm::vec2 point);
  void let_go_of_drive_controls();

  Ref<Button> held_;
  bool held_inside_ = false;
  Ref<Slider> dragged_;
  Ref<Button> hovered_;
  Ref<DriveButton> drive_button_;
  Ref<SteeringWheel> wheel_;
  float wheel_pointer_deg_ = 0.0f;  // the pointer's bearing from the wheel's centre, last seen
};

// The bearing of `point` from `centre` in degrees, clockwise from the right
// (screen y grows down), and the turn from bearing `from` to `to` taken the
// short way round (-180 .. 180).
float pointer_bearing(glm::vec2 centre, glm::vec2 point);
float bearing_turn(float from, float to);

// The slider value for a pointer at `x` (reference pixels) on a slider
// whose Rect spans `rect`: min at the left edge, max at the right.
float slider_value_at(const Slider& slider, const ScreenRect& rect, float x);

}  // namespace lp
