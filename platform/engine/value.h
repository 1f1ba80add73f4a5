// Value: a field's content as the scene loader, the automation runner and
// button bindings see it, independent of the field's C++ type.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/object_ref.h"

namespace lp {

// A picture by name. Sprites are made by the project at start; the desktop
// shell draws them, game code only names them.
struct SpriteName {
  std::string name;
  bool operator==(const SpriteName&) const = default;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value {
  using Variant = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, ObjectRef,
                               SpriteName, ValueList>;
  Variant v;

  Value() = default;
  template <class T>
  Value(T x) : v(std::move(x)) {}  // NOLINT: implicit on purpose

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(v);
  }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  // A readable form for logs and failed expectations ("3", "0.5", "\"text\"").
  std::string to_string() const;
};

// The argument a button binding or a delayed call passes to an operation.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { kNone, kInt, kFloat, kString, kBool };
ArgKind arg_kind(const OpArg& a);
const char* arg_kind_name(ArgKind k);
std::string arg_to_string(const OpArg& a);

}  // namespace lp
