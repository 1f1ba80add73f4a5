/*
 * Turns colours and click bindings between their text form and their values, registers the UI
 * classes with their fields and operations, and carries out a button's click. A binding is checked
 * against its target when it is read: the component must be there and have the operation for that
 * kind of argument. A click then walks the button's bindings in order and hands each to
 * run_binding(), which finds the component again by class name and calls the operation through the
 * World.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/world.h"
#include "platform/ui/rect.h"

namespace lp {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa" of hex digits only, read without sscanf: a scene
// load reads some two thousand colours. False for anything else.
bool plain_hex_colour(const std::string& t, unsigned& r, unsigned& g, unsigned& b, unsigned& a) {
  if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
  unsigned parts[4] = {0, 0, 0, 255};
  for (std::size_t i = 1; i < t.size(); i += 2) {
    const int hi = hex_digit(t[i]);
    const int lo = hex_digit(t[i + 1]);
    if (hi < 0 || lo < 0) return false;
    parts[i / 2] = static_cast<unsigned>(hi * 16 + lo);
  }
  r = parts[0];
  g = parts[1];
  b = parts[2];
  a = parts[3];
  return true;
}

}  // namespace

void FieldCodec<Color>::read(Color& f, const FieldSource& s) {
  const std::string t = s.as_string();
  unsigned r = 0, g = 0, b = 0, a = 255;
  if (plain_hex_colour(t, r, g, b, a)) {
    f = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return;
  }
  // %n stores how many characters were consumed, and %2x is content with one digit, so the count
  // of conversions alone proves too little: "#12345g" converts three numbers but stops at 6 of 7
  // characters and is refused.
  int n = 0;
  const bool ok = t.size() == 7 ? std::sscanf(t.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &n) == 3
                  : t.size() == 9
                      ? std::sscanf(t.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &n) == 4
                      : false;
  if (!ok || n != static_cast<int>(t.size())) s.fail("a colour \"#rrggbb\" or \"#rrggbbaa\"");
  f = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Value FieldCodec<Color>::get(const Color& f) {
  char buf[16];
  // Adding 0.5 rounds to the nearest step, so a channel read as k / 255 is written as k again; 0.5
  // becomes 128, "80". The clamp holds each channel to two digits, which buf relies on.
  auto c = [](float x) { return static_cast<unsigned>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c(f.r), c(f.g), c(f.b), c(f.a));
  return std::string(buf);
}

void FieldCodec<Color>::set(Color& f, const Value& v) {
  auto s = v.as<std::string>();
  unsigned r, g, b, a = 255;
  // Three numbers are enough: with six digits the fourth conversion finds nothing and alpha keeps
  // its 255.
  if (!s || (std::sscanf(s->c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) < 3))
    wrong_kind("a colour", v);
  f = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Bindings are written as arrays:
//   ["Canvas/Door", "Door.Open"]                no argument
//   ["Canvas/Door", "Door.Unlock", "key3"]
//   ["Canvas/DoorPanel", "Object.SetActive", true]
// The argument's JSON kind picks the operation's argument kind.
void FieldCodec<ClickBinding>::read(ClickBinding& f, const FieldSource& s) {
  const std::size_t n = s.size();
  if (n < 2 || n > 3)
    s.fail("[target path, \"Class.operation\"] or [target, \"Class.operation\", argument]");
  f.target = s.at(0)->as_object();
  const std::string call = s.at(1)->as_string();
  // The first dot splits the call: "Door.Open" gives class "Door" and operation "Open". A dot at
  // either end would leave one of them empty.
  const auto dot = call.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
    s.at(1)->fail("\"Class.operation\"");
  f.class_name = call.substr(0, dot);
  f.op = call.substr(dot + 1);
  f.arg = n == 3 ? read_op_arg(*s.at(2)) : OpArg{};
  if (!f.target) s.at(0)->fail("the path of the object the click reaches");
  // "Object" means the target itself, not one of its components, so it is settled before the
  // component search. Insisting on a bool here is what lets run_binding() take the argument with
  // std::get<bool>.
  if (f.class_name == "Object") {
    if (f.op != "SetActive" || arg_kind(f.arg) != ArgKind::kBool)
      s.at(1)->fail("Object.SetActive with true or false");
    return;
  }
  Component* target = nullptr;
  for (const auto& c : f.target->components()) {
    if (c->class_info().name == f.class_name) target = c.get();
  }
  if (!target) s.at(0)->fail("an object with a " + f.class_name + " component");
  // The lookup goes by name and argument kind together, so a known operation given the wrong kind
  // of argument is refused too.
  if (!target->class_info().op(f.op, arg_kind(f.arg)))
    s.at(1)->fail("an operation of " + f.class_name + " taking " + arg_kind_name(arg_kind(f.arg)));
}

// Gives the call only, not the target's path; an operation without an argument is written without
// brackets.
Value FieldCodec<ClickBinding>::get(const ClickBinding& f) {
  std::string s = f.class_name + "." + f.op;
  if (arg_kind(f.arg) != ArgKind::kNone) s += "(" + arg_to_string(f.arg) + ")";
  return s;
}

// The strings are the names the fields are registered under and need not match the members, as
// fontSize and font_size show.
void Text::describe(ClassBuilder<Text>& c) {
  c.field("text", &Text::text);
  c.field("fontSize", &Text::font_size);
  c.field("color", &Text::color);
  c.field("align", &Text::align);
  c.field("outline", &Text::outline);
}

void Image::describe(ClassBuilder<Image>& c) {
  c.field("sprite", &Image::sprite);
  c.field("shown", &Image::shown);
  c.field("color", &Image::color);
}

void Button::describe(ClassBuilder<Button>& c) {
  c.field("interactable", &Button::interactable);
  c.field("onClick", &Button::onClick);
  // As a registered operation, Click can itself be the call of a binding, which is how a button
  // may come to click itself.
  c.op("Click", &Button::Click);
}

void Button::Click() {
  click();
}

// False means the click was refused and no binding ran. True means the bindings were gone through,
// even if there were none or a target was missing.
bool Button::click() {
  if (!interactable || !is_active_and_enabled()) return false;
  if (clicking_) {
    log().error("Button " + owner().path() + ": a click binding clicks this button again");
    return false;
  }
  const World::OutsideCallScope outside(world(), OutsideCall{object(), {}, {}, {}});
  clicking_ = true;
  // Clears the flag however the function is left, an exception from a binding included; otherwise
  // the button would refuse every later click.
  struct Done {
    bool& clicking;
    ~Done() { clicking = false; }
  } done{clicking_};
  const auto bindings = onClick;  // a call may change the button
  for (const ClickBinding& b : bindings) {
    // A missing target costs only its own binding: it is logged and the rest still run.
    if (!run_binding(world(), b))
      log().error("Button " + owner().path() + ": click target is missing");
  }
  return true;
}

bool run_binding(World& world, const ClickBinding& b) {
  Object* target = b.target.get();
  if (!target) return false;
  if (b.class_name == "Object") {
    target->set_active(std::get<bool>(b.arg));
    return true;
  }
  for (const auto& comp : target->components()) {
    if (comp->class_info().name == b.class_name) {
      world.call_op(*comp, b.op, b.arg);
      // Only the first component of that class is called. Leaving the loop at once also means the
      // component list is not stepped through after an operation that may have changed it.
      break;
    }
  }
  return true;
}

// The target is not compared. A null arg matches whatever argument the binding has, so
// "Door.Unlock" is found with any key; otherwise the argument must be equal.
bool Button::calls(std::string_view class_name, std::string_view op, const OpArg* arg) const {
  return std::any_of(onClick.begin(), onClick.end(), [&](const ClickBinding& b) {
    return b.class_name == class_name && b.op == op && (!arg || b.arg == *arg);
  });
}

void Slider::describe(ClassBuilder<Slider>& c) {
  c.field("value", &Slider::value);
  c.field("min", &Slider::min);
  c.field("max", &Slider::max);
  c.field("interactable", &Slider::interactable);
}

void Slider::set_value(float v) {
  // std::clamp requires min <= max; in a range of 0 to 1, 1.4 is stored as 1.
  value = std::clamp(v, min, max);
}

void Text3D::describe(ClassBuilder<Text3D>& c) {
  c.field("text", &Text3D::text);
  c.field("size", &Text3D::size);
  c.field("color", &Text3D::color);
}

void Rect::describe(ClassBuilder<Rect>& c) {
  c.field("anchorMin", &Rect::anchor_min);
  c.field("anchorMax", &Rect::anchor_max);
  c.field("pivot", &Rect::pivot);
  c.field("position", &Rect::position);
  c.field("size", &Rect::size);
}

void register_ui(Registry& registry) {
  registry.add<Rect>();
  registry.add<Text>();
  registry.add<Image>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<Text3D>();
}

}  // namespace lp
