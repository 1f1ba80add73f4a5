/*
 * Reads reference text into a base and a list of steps, and later walks that list through the
 * running game. parse_reference looks only at the text, so one parsed Reference can be resolved
 * again and again as objects change. resolve finds the base through the world or the session, then
 * applies the steps from left to right, each one replacing the current target. Failures are
 * reported as message text beside an empty result.
 */
#include "platform/headless/src/reference.h"

#include "platform/engine/game_session.h"
#include "platform/engine/world.h"

namespace lp {

namespace {

// A digit counts only after the first character, so a1 is a name and 1a is not.
bool is_identifier_char(char c, bool first) {
  const bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
  return first ? alpha : alpha || (c >= '0' && c <= '9');
}

// These characters also end the body of a tag or a path, so neither can contain one of them.
bool is_step_char(char c) {
  return c == '[' || c == '>' || c == '^';
}

// Returns pos unchanged when no name starts there; callers use that to detect a missing name.
std::size_t identifier_end(std::string_view t, std::size_t pos) {
  std::size_t i = pos;
  while (i < t.size() && is_identifier_char(t[i], i == pos)) ++i;
  return i;
}

// A whole number at pos; false if there are no digits or it is too large.
bool read_index(std::string_view t, std::size_t& pos, int& out) {
  const std::size_t start = pos;
  long long v = 0;
  while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
    v = v * 10 + (t[pos] - '0');
    // Tested after every digit, so v stays far below the range of long long and the final value
    // fits an int. 1000000000 itself still passes.
    if (v > 1'000'000'000) return false;
    ++pos;
  }
  // Without digits this stores 0 and the return value is false, so out means something only on
  // success.
  out = static_cast<int>(v);
  return pos > start;
}

// Sets the message and gives the empty result in one expression, so a parse error can be returned
// in a single statement.
std::optional<Reference> fail(std::string& error, std::string what) {
  error = std::move(what);
  return std::nullopt;
}

}  // namespace

bool is_identifier(std::string_view text) {
  return !text.empty() && identifier_end(text, 0) == text.size();
}

std::optional<Reference> parse_reference(std::string_view text, std::string& error) {
  Reference ref;
  ref.text = std::string(text);
  std::size_t pos = 0;
  auto body_end = [&](std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && !is_step_char(text[i])) ++i;
    return i;
  };
  if (text.starts_with("tag:")) {
    ref.base = Reference::Base::kTag;
    pos = body_end(4);
    // With tag:Coin#2>0 the body is Coin#2: the index becomes 2, the name Coin, and pos is left on
    // > for the step loop.
    std::string_view body = text.substr(4, pos - 4);
    // The last # separates the index, so an earlier one belongs to the name: a#b#2 is the second
    // object tagged a#b.
    if (const auto hash = body.rfind('#'); hash != std::string_view::npos) {
      std::size_t p = 0;
      const std::string_view k = body.substr(hash + 1);
      if (!read_index(k, p, ref.tag_index) || p != k.size() || ref.tag_index < 1)
        return fail(error, "the k in tag:NAME#k is a whole number from 1");
      body = body.substr(0, hash);
    }
    // Tested after the index is cut off, so tag:#2 is refused as well as a bare tag:.
    if (body.empty()) return fail(error, "tag: needs a tag name");
    ref.name = std::string(body);
  } else if (text.starts_with("path:")) {
    ref.base = Reference::Base::kPath;
    pos = body_end(5);
    const std::string_view body = text.substr(5, pos - 5);
    if (body.empty()) return fail(error, "path: needs object names, A/B/C");
    if (body.front() == '/' || body.back() == '/' || body.find("//") != std::string_view::npos)
      return fail(error, "a path has a name between every two slashes");
    // The alias must be the whole base. cargo and car.speed fall through to the class branch, the
    // latter as field speed of class car.
    ref.name = std::string(body);
  } else if (text.starts_with("car") && (text.size() == 3 || is_step_char(text[3]))) {
    ref.base = Reference::Base::kAlias;
    ref.name = "car";
    pos = 3;
  } else {
    ref.base = Reference::Base::kClass;
    pos = identifier_end(text, 0);
    if (pos == 0) return fail(error, "expected Class, Class.field, tag:NAME, path:A/B/C or car");
    ref.name = std::string(text.substr(0, pos));
    if (pos < text.size() && text[pos] == '.') {
      const std::size_t end = identifier_end(text, pos + 1);
      if (end == pos + 1) return fail(error, "a field name must follow " + ref.name + ".");
      ref.field = std::string(text.substr(pos + 1, end - pos - 1));
      pos = end;
    }
  }
  // Element steps apply to a field's value, so they may only follow the field
  // or other element steps.
  bool on_field = !ref.field.empty();
  // Whatever follows the base must be a step, so a leftover character such as the second dot in
  // A.b.c ends in the error below.
  while (pos < text.size()) {
    const char c = text[pos++];
    Reference::Step step{Reference::Step::Kind::kParent};
    if (c == '^') {
      // From here on the target is an object and no longer a field's value, so a later [i] is
      // refused.
      on_field = false;
    } else if (c == '>') {
      step.kind = Reference::Step::Kind::kChild;
      if (!read_index(text, pos, step.index)) return fail(error, "> needs a child index, >0");
      on_field = false;
    } else if (c == '[') {
      step.kind = Reference::Step::Kind::kElement;
      if (!on_field) return fail(error, "[i] picks an element of an array field, Class.field[i]");
      // read_index leaves pos just after the digits, where the closing bracket has to be.
      if (!read_index(text, pos, step.index) || pos >= text.size() || text[pos] != ']')
        return fail(error, "[ needs an index and ], [0]");
      ++pos;
    } else {
      return fail(error, "unexpected '" + std::string(1, c) + "' after " +
                             std::string(text.substr(0, pos - 1)));
    }
    ref.steps.push_back(step);
  }
  return ref;
}

Component* class_component(std::string_view class_name, World& world, std::string& error) {
  const ClassInfo* info = world.registry().find(class_name);
  if (!info) {
    error = "no class " + std::string(class_name);
    return nullptr;
  }
  if (info->class_ref) {
    // A reference left over from an earlier run of the app is not alive.
    if (auto c = info->class_ref(); c && c->alive() && &c->world() == &world) return c.get();
  }
  // Also reached when the class has a class-wide reference that is unset, dead or from another
  // world.
  const auto live = world.components_of(*info);
  // Several live components are an error and not a choice of the first, since the script would not
  // say which one it means.
  if (live.size() == 1) return live.front();
  error = live.empty() ? "no live " + info->name
                       : std::to_string(live.size()) + " live " + info->name +
                             (info->class_ref ? " and its class-wide reference unset"
                                              : " and no class-wide reference");
  return nullptr;
}

Resolved resolve(const Reference& ref, World& world, GameSession& session) {
  Resolved r;
  Target& t = r.target;
  std::string seen;  // the part of the reference resolved so far, for messages
  switch (ref.base) {
    case Reference::Base::kClass: {
      Component* c = class_component(ref.name, world, r.error);
      if (!c) return r;
      seen = ref.name;
      if (ref.field.empty()) {
        t.component = c;
        // Lets > and ^ start from the object that carries the component.
        t.object = c->object();
        break;
      }
      const FieldInfo* f = c->class_info().field(ref.field);
      if (!f) {
        r.error = ref.name + " has no field " + ref.field;
        return r;
      }
      seen += "." + ref.field;
      t.is_field = true;
      t.value = f->get(*c);
      break;
    }
    case Reference::Base::kTag:
      t.object = world.find_with_tag(ref.name, ref.tag_index);
      if (!t.object) {
        r.error = ref.tag_index == 1 ? "no active object tagged " + ref.name
                                     : "fewer than " + std::to_string(ref.tag_index) +
                                           " active objects tagged " + ref.name;
        return r;
      }
      // Keeps the tag and its #k but drops the steps: tag:Coin#2>0 gives tag:Coin#2. A tag body
      // holds no step character, so the first one found starts the steps.
      seen = ref.text.substr(0, ref.text.find_first_of(">^["));
      break;
    case Reference::Base::kPath:
      t.object = world.find_path(ref.name);
      if (!t.object) {
        r.error = "no object at path " + ref.name;
        return r;
      }
      seen = "path:" + ref.name;
      break;
    case Reference::Base::kAlias:
      t.object = session.alias(ref.name);
      if (!t.object) {
        r.error = "no " + ref.name + " in the game now";
        return r;
      }
      seen = ref.name;
      break;
  }
  // A field that holds an object also names that object, which lets Class.field>0 go on from it.
  if (t.is_field) {
    if (const auto* o = t.value.as<ObjectRef>()) t.object = *o;
  }
  for (const Reference::Step& step : ref.steps) {
    if (step.kind == Reference::Step::Kind::kElement) {
      const auto* list = t.value.as<ValueList>();
      if (!list) {
        r.error = seen + " is " + t.value.to_string() + ", not an array";
        return r;
      }
      // read_index accepts digits only, so the index is not negative and the cast keeps its value.
      if (static_cast<std::size_t>(step.index) >= list->size()) {
        r.error = seen + " has " + std::to_string(list->size()) + " elements";
        return r;
      }
      // Taken out into its own Value first, because list refers to what t.value holds and the next
      // line replaces that.
      Value element = (*list)[static_cast<std::size_t>(step.index)];
      t.value = std::move(element);
      t.object = {};
      if (const auto* o = t.value.as<ObjectRef>()) t.object = *o;
      seen += "[" + std::to_string(step.index) + "]";
      continue;
    }
    // Passing seen as the text makes the message name the part that failed: if Player.items[0] is
    // missing in Player.items[0]>1, the message names Player.items[0].
    Object* o = target_object(t, Reference{.text = seen}, r.error);
    if (!o) return r;
    if (step.kind == Reference::Step::Kind::kChild) {
      if (step.index >= o->child_count()) {
        r.error = "object " + o->path() + " has " + std::to_string(o->child_count()) +
                  (o->child_count() == 1 ? " child" : " children");
        return r;
      }
      // A new Target drops the component, the field flag and the value, so the result of a child
      // step is a plain object.
      t = Target{.object = o->child(step.index)};
      seen += ">" + std::to_string(step.index);
    } else {
      if (!o->parent()) {
        r.error = "object " + o->path() + " is a root object";
        return r;
      }
      t = Target{.object = o->parent()};
      seen += "^";
    }
  }
  return r;
}

// The object decides success; is_field and the value only choose the wording of the message.
Object* target_object(const Target& target, const Reference& ref, std::string& error) {
  if (Object* o = target.object.get()) return o;
  if (target.is_field) {
    error = target.value.is<ObjectRef>()
                ? ref.text + " is a missing object"
                : ref.text + " is " + target.value.to_string() + ", not an object";
  } else {
    error = ref.text + " names no object";
  }
  return nullptr;
}

}  // namespace lp
