// UI widgets as data: what a text, an image, a button or a slider shows and
// holds. Drawing and hit-testing are the shell's; game code and the
// automation runner read and change these fields.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

// A text widget ("Text" in scene files).
class Text : public Component {
 public:
  static constexpr std::string_view kClassName = "Text";
  static void describe(ClassBuilder<Text>& c);
  std::string text;
  float font_size = 32.0f;  // reference pixels
  Color color{1, 1, 1, 1};
  std::string align = "center";  // left, center, right
  // A line of this colour round the letters, a sixteenth of the font size wide, for a
  // text that stands over the 3D view or a busy picture: the letters are read against it. None
  // while transparent (the usual).
  Color outline{0, 0, 0, 0};
};

// An image widget: a sprite, and whether it is displayed at all.
class Image : public Component {
 public:
  static constexpr std::string_view kClassName = "Image";
  static void describe(ClassBuilder<Image>& c);
  SpriteName sprite;
  bool shown = true;  // the image's own display switch, apart from the object's activity
  Color color{1, 1, 1, 1};
};

// What a click calls: an operation of a component on a scene object, or
// "Object.SetActive" with a bool to show or hide an object directly.
struct ClickBinding {
  ObjectRef target;
  std::string class_name;  // "Door", or "Object"
  std::string op;          // "Open", "Unlock", "SetActive"
  OpArg arg;
};

// Runs one binding as a click does: SetActive on the target, or the named
// operation on the first component of that class there. False when the
// target is missing (nothing runs).
bool run_binding(World& world, const ClickBinding& binding);

template <>
struct FieldCodec<ClickBinding> {
  // {"target": "Canvas/Door", "call": "Door.Open", "arg": 3}
  static void read(ClickBinding& f, const FieldSource& s);
  static Value get(const ClickBinding& f);
  static void set(ClickBinding&, const Value& v) { wrong_kind("a click binding (read-only)", v); }
};

// A button: calls its bindings, in order, when clicked while interactable
// and active in the hierarchy.
class Button : public Component {
 public:
  static constexpr std::string_view kClassName = "Button";
  static void describe(ClassBuilder<Button>& c);
  bool interactable = true;
  std::vector<ClickBinding> onClick;

  // A click as the player makes it; false if the button cannot be clicked now.
  // A binding that clicks this button again while its click runs (directly
  // or through other buttons) is refused with an error line.
  bool click();
  void Click();  // the same, as an operation a binding or the runner can name
  // Whether a binding calls that class's operation (with that argument when
  // `arg` is not empty).
  bool calls(std::string_view class_name, std::string_view op, const OpArg* arg) const;

 private:
  bool clicking_ = false;  // inside click(): its bindings are running
};

// A slider between min and max; `value` is what the player dragged it to.
class Slider : public Component {
 public:
  static constexpr std::string_view kClassName = "Slider";
  static void describe(ClassBuilder<Slider>& c);
  float value = 0.0f;
  float min = 0.0f;
  float max = 1.0f;
  bool interactable = true;
  // Sets the value clamped to min..max, as a drag does.
  void set_value(float v);
};

// Text drawn in the 3D scene (a clock face, a sign).
class Text3D : public Component {
 public:
  static constexpr std::string_view kClassName = "Text3D";
  static void describe(ClassBuilder<Text3D>& c);
  std::string text;
  float size = 1.0f;  // world units per line
  Color color{1, 1, 1, 1};
};

class Registry;
// Adds Rect and the widgets to a registry.
void register_ui(Registry& registry);

}  // namespace lp
