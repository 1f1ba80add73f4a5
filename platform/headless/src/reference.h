// References: how a script names a component, a field or a scene object.
//
//   Class               the live component of that class
//   Class.field         a field of it; a field holding an object names that object
//   REF[i]              element i of an array field
//   REF>i, REF^         child i of an object (0-based), its parent
//   tag:NAME[#k]        the first (k-th) object with that tag active in the hierarchy
//   path:A/B/C          the object reached by names from a root object
//   car                 the session's player car
//
// A reference is read once, when the script is checked, and resolved each
// time a command needs it, so it follows the game as objects come and go.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object_ref.h"
#include "platform/engine/value.h"

namespace lp {

class Component;
class GameSession;
class Object;
class World;

struct Reference {
  enum class Base { kClass, kTag, kPath, kAlias };
  struct Step {
    enum class Kind { kElement, kChild, kParent };
    Kind kind;
    int index = 0;
  };

  Base base = Base::kClass;
  std::string name{};   // the class, the tag, the path or the alias
  int tag_index = 1;    // tag:NAME#k
  std::string field{};  // Class.field; empty for the component itself
  std::vector<Step> steps{};
  std::string text{};  // as written, for messages
};

// A class, field or operation name: a letter or _, then letters, digits, _.
bool is_identifier(std::string_view text);

// Reads a reference; nullopt with `error` set when the text is not one.
std::optional<Reference> parse_reference(std::string_view text, std::string& error);

// What a reference names right now.
struct Target {
  Component* component = nullptr;  // `Class` with no field: the component itself
  ObjectRef object;                // the object named (a component's object, a field's object)
  bool is_field = false;           // named through a field: `value` holds what it holds
  Value value{};
};

struct Resolved {
  Target target;
  std::string error;  // why nothing is named, as a failed expectation reports it
  bool ok() const { return error.empty(); }
};

Resolved resolve(const Reference& ref, World& world, GameSession& session);

// The component `Class` stands for: the one the class-wide reference points
// at when it is set and alive, else the only live one. nullptr with `error`
// set when the class is unknown or has no such component.
Component* class_component(std::string_view class_name, World& world, std::string& error);

// The object a resolved reference names; nullptr with `error` set if none.
Object* target_object(const Target& target, const Reference& ref, std::string& error);

}  // namespace lp
