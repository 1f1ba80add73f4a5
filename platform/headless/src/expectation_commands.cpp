// expect ...: what the game shows and holds. Each check reads the game as it
// is now, so `wait until` can ask it again before every frame.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/headless/src/command_groups.h"
#include "platform/headless/src/command_support.h"
#include "platform/media/mesh.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"

namespace lp {

// Answers `expect` commands by reading the running game and comparing it with the script's
// arguments. expectation() pairs a check with run_expectation in one table entry; when the command
// runs, the check is called through cmd.entry and its Check becomes a passed or failed Outcome.
// Checks on an object look it up first and fail with the lookup's own message when there is none.
// A check hands back the verdict together with the text of what it found, and that text is what a
// failed expectation reports.
Outcome run_expectation(RunContext& ctx, const Command& cmd) {
  Check c = cmd.entry->check(ctx, cmd);
  return c.held ? Outcome::passed() : Outcome::failed(std::move(c.got));
}

// Callers pass the name without its first word: "store int" becomes the command "expect store
// int". `run` and `check` have to be set together, since run_expectation calls entry->check
// without testing it.
CommandSpec expectation(std::string name, std::string shape, CheckFn check) {
  return {.name = "expect " + std::move(name),
          .shape = std::move(shape),
          .run = run_expectation,
          .check = check};
}

namespace {

// Singular for 1 alone: "0 times", "1 time", "2 times".
std::string times(int n) {
  return std::to_string(n) + (n == 1 ? " time" : " times");
}

// The verdict rests on the scene index alone; a failed load only adds a note to the reported text.
Check check_scene(RunContext& ctx, const Command& cmd) {
  const World& w = ctx.world();
  return Check::is(w.scene_index() == cmd.arg(0).integer,
                   std::to_string(w.scene_index()) + (w.scene_failed() ? " (failed to load)" : ""));
}

// The getter is a template argument, not a parameter, so every instantiation has the plain
// signature of a check and can stand in the table. `active` reads the object's own switch,
// `visible` also takes in its parents.
template <bool (Object::*flag)() const>
Check check_object_flag(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const bool actual = (o->*flag)();
  return Check::is(actual == cmd.arg(1).flag, bool_text(actual));
}

Check check_text(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const std::string* actual = nullptr;
  // Text is looked for first, so Text3D counts only on an object that has no Text.
  if (const Text* t = o->get_component<Text>())
    actual = &t->text;
  else if (const Text3D* t3 = o->get_component<Text3D>())
    actual = &t3->text;
  if (!actual) return Check::fail("object " + o->path() + " has no Text or Text3D");
  return Check::is(*actual == cmd.arg(1).text(), quote(*actual));
}

Check check_interactable(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  // Left without a value because both branches below set it and the third returns.
  bool actual;
  if (const Button* b = o->get_component<Button>())
    actual = b->interactable;
  else if (const Slider* s = o->get_component<Slider>())
    actual = s->interactable;
  else
    return Check::fail("object " + o->path() + " has no Button or Slider");
  return Check::is(actual == cmd.arg(1).flag, bool_text(actual));
}

// Whether a player's click on the object's button or slider would work now:
// what `press` needs, and, in a window, that the click reaches it.
Check check_clickable(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const Button* b = o->get_component<Button>();
  // The slider is looked up only when there is no button, so past the next test exactly one of `b`
  // and `s` is set. The choices on `b` below rely on that when they dereference `s`.
  const Slider* s = b ? nullptr : o->get_component<Slider>();
  if (!b && !s) return Check::fail("object " + o->path() + " has no Button or Slider");
  const Component& control = b ? static_cast<const Component&>(*b) : *s;
  // Stays false unless the last branch is reached. The obstacles are tried in order and the first
  // one found goes into `got`, so an inactive control that is also not interactable is reported as
  // "inactive".
  bool actual = false;
  if (!control.is_active_and_enabled()) {
    got = "inactive";
  } else if (!(b ? b->interactable : s->interactable)) {
    got = "not interactable";
  } else if (ctx.world().covered()) {
    got = "the game is covered (a full-screen ad, or the app in the background)";
  } else {
    actual = ctx.session().pointer_reaches(*o, got);
  }
  // `got` explains a control that can't be clicked; where the script expected false but a click
  // would work, the report says "clickable".
  return Check::is(actual == cmd.arg(1).flag, actual ? "clickable" : got);
}

Check check_shown(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Image* img = find_on_object<Image>(ctx, *cmd.arg(0).ref, got);
  if (!img) return Check::fail(got);
  return Check::is(img->shown == cmd.arg(1).flag, bool_text(img->shown));
}

Check check_value(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Slider* s = find_on_object<Slider>(ctx, *cmd.arg(0).ref, got);
  if (!s) return Check::fail(got);
  return Check::is(near(s->value, cmd.arg(1).number), number_text(s->value));
}

// SPRITE names a sprite field when it reads as Class.field of a class the
// game has; otherwise it is the sprite's name.
Check check_sprite(RunContext& ctx, const Command& cmd) {
  std::string got;
  const Image* img = find_on_object<Image>(ctx, *cmd.arg(0).ref, got);
  if (!img) return Check::fail(got);
  const Arg& sprite = cmd.arg(1);
  std::string wanted = sprite.text();
  const auto& ref = sprite.ref;
  // All three conditions must hold, so a sprite name that merely contains a dot still compares as
  // a name when its first part is no class of the game.
  if (ref && ref->base == Reference::Base::kClass && !ref->field.empty() &&
      ctx.world().registry().find(ref->name)) {
    const Resolved r = ctx.resolve(*ref);
    // Once read as a field there is no way back to the plain name: a field that can't be resolved,
    // or holds something other than a sprite, fails the check.
    if (!r.ok()) return Check::fail(r.error);
    const auto* name = r.target.value.as<SpriteName>();
    if (!name)
      return Check::fail(ref->text + " is " + r.target.value.to_string() + ", not a sprite");
    wanted = name->name;
  }
  return Check::is(img->sprite.name == wanted, Value(img->sprite).to_string());
}

// The colour the object's Image shows, else its Text's, else its Mesh's, as "#rrggbbaa"
// (lower case; the script's is read in either case).
Check check_colour(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const Color* colour = nullptr;
  if (const Image* img = o->get_component<Image>()) {
    colour = &img->color;
  } else if (const Text* text = o->get_component<Text>()) {
    colour = &text->color;
  } else if (const Mesh* mesh = o->get_component<Mesh>()) {
    colour = &mesh->color;
  }
  if (!colour) return Check::fail("object " + o->path() + " has no Image, Text or Mesh");
  std::string wanted = cmd.arg(1).text();
  // Only the script's colour is lowered, so "#FF0000FF" matches a shown "#ff0000ff". The lambda
  // takes unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(wanted.begin(), wanted.end(), wanted.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string shown = *FieldCodec<Color>::get(*colour).as<std::string>();
  return Check::is(shown == wanted, shown);
}

// Whether a field's value is what the script wrote.
bool matches(RunContext& ctx, const Value& v, const Literal& l) {
  using K = Literal::Kind;
  const bool numeric = l.kind == K::kInt || l.kind == K::kFloat;
  const bool text = l.kind == K::kString || l.kind == K::kWord;
  // An int field against an int literal compares exactly; against a float literal it goes through
  // near(), so a field of 3 matches 3.0. A string or word never matches a number.
  if (const int* i = v.as<int>())
    return l.kind == K::kInt ? *i == l.integer : numeric && near(*i, l.number);
  if (const float* f = v.as<float>()) return numeric && near(*f, l.number);
  if (const bool* b = v.as<bool>()) return l.kind == K::kBool && *b == l.flag;
  // The literal's kind is not looked at here: the text alone decides.
  if (const auto* s = v.as<std::string>()) return *s == l.text;
  if (const auto* s = v.as<SpriteName>()) return text && s->name == l.text;
  // An empty value matches only the bare word none; the quoted string "none" does not.
  if (v.is<std::monostate>()) return l.kind == K::kWord && l.text == "none";
  // `none` matches an unset reference. Other words are parsed as a reference and must lead to the
  // very same object, not just one of equal name. A word that doesn't parse or finds no object is
  // a mismatch, and its error text is dropped.
  if (const auto* o = v.as<ObjectRef>()) {
    if (l.kind != K::kWord) return false;
    if (l.text == "none") return !*o;
    std::string error;
    const auto ref = parse_reference(l.text, error);
    if (!ref) return false;
    Object* target = find_object(ctx, *ref, error);
    return target && o->get() == target;
  }
  return l.kind == K::kString && v.to_string() == l.text;  // vectors, arrays: as they print
}

Check check_field(RunContext& ctx, const Command& cmd) {
  const Reference& ref = *cmd.arg(0).ref;
  const Resolved r = ctx.resolve(ref);
  if (!r.ok()) return Check::fail(r.error);
  // A reference may also resolve to something that is no field, which has no value to compare.
  if (!r.target.is_field) return Check::fail(ref.text + " is not a field");
  return Check::is(matches(ctx, r.target.value, cmd.arg(1).literal), r.target.value.to_string());
}

// What a store key holds, as a failed expectation shows it.
std::string stored(const Store& store, const std::string& key) {
  if (!store.has_key(key)) return "absent";
  // Reads the key with two different defaults, relying on get_int to return the default when the
  // key holds no int. A stored 7 comes back as 7 both times; otherwise INT_MIN and INT_MAX come
  // back and differ. Even a stored INT_MIN is recognised, as both reads agree.
  const int a = store.get_int(key, INT_MIN), b = store.get_int(key, INT_MAX);
  if (a == b) return "int " + std::to_string(a);
  return "float " + number_text(store.get_float(key));
}

Check check_store_int(RunContext& ctx, const Command& cmd) {
  const Store* store = ctx.store();
  if (!store) return Check::fail("no progress store in this game");
  const std::string& key = cmd.arg(0).text();
  const int a = store->get_int(key, INT_MIN), b = store->get_int(key, INT_MAX);
  const bool is_int = store->has_key(key) && a == b;
  // A key of another kind fails even if its number is equal, and stored() then tells what is
  // there, such as "absent" or "float 2.5".
  return Check::is(is_int && a == cmd.arg(1).integer,
                   is_int ? std::to_string(a) : stored(*store, key));
}

Check check_store_float(RunContext& ctx, const Command& cmd) {
  const Store* store = ctx.store();
  if (!store) return Check::fail("no progress store in this game");
  const std::string& key = cmd.arg(0).text();
  const float a = store->get_float(key, -1.0f), b = store->get_float(key, 1.0f);
  // The same two-default probe, with -1 and 1. NaN never equals itself, so a stored NaN needs its
  // own test to be recognised as a float.
  const bool is_float = store->has_key(key) && (a == b || (std::isnan(a) && std::isnan(b)));
  return Check::is(is_float && near(a, cmd.arg(1).number),
                   is_float ? number_text(a) : stored(*store, key));
}

Check check_store_absent(RunContext& ctx, const Command& cmd) {
  const Store* store = ctx.store();
  if (!store) return Check::fail("no progress store in this game");
  const std::string& key = cmd.arg(0).text();
  return Check::is(!store->has_key(key), stored(*store, key));
}

Check check_timescale(RunContext& ctx, const Command& cmd) {
  const float s = ctx.world().time().time_scale;
  return Check::is(near(s, cmd.arg(0).number), number_text(s));
}

Check check_framerate(RunContext& ctx, const Command& cmd) {
  const int fps = ctx.world().time().target_frame_rate;
  return Check::is(fps == cmd.arg(0).integer, std::to_string(fps));
}

Check check_log(RunContext& ctx, const Command& cmd) {
  const int n = ctx.log().count(cmd.arg(0).text());
  // With COUNT the number must be exact: 2 fails on three matches, and 0 asks the same as nolog.
  // Without it one match is enough.
  return Check::is(cmd.has(1) ? n == cmd.arg(1).integer : n >= 1, times(n));
}

Check check_nolog(RunContext& ctx, const Command& cmd) {
  const int n = ctx.log().count(cmd.arg(0).text());
  return Check::is(n == 0, times(n));
}

Check check_enabled(RunContext& ctx, const Command& cmd) {
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const std::string& cls = cmd.arg(1).text();
  for (const auto& c : o->components()) {
    // The first live component whose class name is exactly CLASS decides; further ones of that
    // class are not looked at.
    if (c->alive() && c->class_info().name == cls)
      return Check::is(c->enabled() == cmd.arg(2).flag, bool_text(c->enabled()));
  }
  return Check::fail("object " + o->path() + " has no " + cls);
}

// World position, each axis within a millimetre: positions come out of
// float arithmetic, far from the scale of the 1e-4 that numbers compare at.
Check check_position(RunContext& ctx, const Command& cmd) {
  constexpr double kPositionTolerance = 1e-3;
  std::string got;
  Object* o = find_object(ctx, *cmd.arg(0).ref, got);
  if (!o) return Check::fail(got);
  const glm::vec3 p = o->position();
  bool held = true;
  for (int axis = 0; axis < 3; ++axis) {
    // Argument 0 is the REF, so x, y and z are arguments 1 to 3. Each axis has its own tolerance:
    // 1.0005 holds against 1, 1.002 does not.
    held = held &&
           near(p[axis], cmd.arg(static_cast<std::size_t>(axis) + 1).number, kPositionTolerance);
  }
  return Check::is(held, number_text(p.x) + " " + number_text(p.y) + " " + number_text(p.z));
}

Check check_quit(RunContext& ctx, const Command&) {
  // Either source of a quit is enough. The text can be fixed, as the check fails only while
  // neither is set.
  return Check::is(ctx.quit() || ctx.session().quit_requested(), "the game is running");
}

}  // namespace

// A shape and its check belong together: checks read arguments by position and by the member that
// suits the shape (`ref` for REF, `flag` for true|false, `number` for V, `integer` for N) and
// dereference `ref` untested. Change one and the other must follow.
std::vector<CommandSpec> expectation_commands() {
  return {
      expectation("scene", "N", check_scene),
      expectation("active", "REF true|false", check_object_flag<&Object::active_self>),
      expectation("visible", "REF true|false", check_object_flag<&Object::active_in_hierarchy>),
      expectation("text", "REF TEXT", check_text),
      expectation("interactable", "REF true|false", check_interactable),
      expectation("clickable", "REF true|false", check_clickable),
      expectation("shown", "REF true|false", check_shown),
      expectation("value", "REF V", check_value),
      expectation("sprite", "REF SPRITE", check_sprite),
      expectation("colour", "REF TEXT", check_colour),
      expectation("field", "REF VALUE", check_field),
      expectation("store int", "KEY N", check_store_int),
      expectation("store float", "KEY V", check_store_float),
      expectation("store absent", "KEY", check_store_absent),
      expectation("timescale", "V", check_timescale),
      expectation("framerate", "N", check_framerate),
      expectation("log", "LINE [COUNT]", check_log),
      expectation("nolog", "LINE", check_nolog),
      expectation("enabled", "REF CLASS true|false", check_enabled),
      expectation("position", "REF V V V", check_position),
      expectation("quit", "", check_quit),
  };
}

}  // namespace lp
