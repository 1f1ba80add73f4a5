/*
 * Turns field values and operation arguments into readable text for logs. Value::to_string() picks
 * an overload by the type held and calls itself for list elements, while arg_to_string() and
 * arg_kind_name() switch on the kind that arg_kind() reads from the variant. Both text forms share
 * float_text(), so floats look the same in each.
 */
#include "platform/engine/value.h"

#include <cstdio>

#include "platform/engine/object.h"

namespace lp {

namespace {
// %g keeps six significant digits and drops trailing zeros: 3.0f gives "3" and 0.1234567f gives
// "0.123457".
std::string float_text(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
  return buf;
}
}  // namespace

std::string Value::to_string() const {
  struct V {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return float_text(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const glm::vec3& p) const {
      return "(" + float_text(p.x) + ", " + float_text(p.y) + ", " + float_text(p.z) + ")";
    }
    std::string operator()(const ObjectRef& o) const {
      Object* obj = o.get();
      return obj ? "object " + obj->path() : "missing object";
    }
    std::string operator()(const SpriteName& s) const { return "sprite " + s.name; }
    std::string operator()(const ValueList& l) const {
      std::string out = "[";
      // The separator goes before each element but the first, so an empty list gives "[]".
      for (std::size_t i = 0; i < l.size(); ++i) out += (i ? ", " : "") + l[i].to_string();
      return out + "]";
    }
  };
  return std::visit(V{}, v);
}

ArgKind arg_kind(const OpArg& a) {
  // ArgKind must list its kinds in the order of OpArg's alternatives: a string has index 3, and
  // kString is 3.
  return static_cast<ArgKind>(a.index());
}

const char* arg_kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::kNone:
      return "no argument";
    case ArgKind::kInt:
      return "an int";
    case ArgKind::kFloat:
      return "a float";
    case ArgKind::kString:
      return "a string";
    case ArgKind::kBool:
      return "a bool";
  }
  return "?";
}

std::string arg_to_string(const OpArg& a) {
  switch (arg_kind(a)) {
    case ArgKind::kNone:
      return "";
    case ArgKind::kInt:
      return std::to_string(std::get<int>(a));
    case ArgKind::kFloat:
      return float_text(std::get<float>(a));
    case ArgKind::kString:
      return "\"" + std::get<std::string>(a) + "\"";
    case ArgKind::kBool:
      return std::get<bool>(a) ? "true" : "false";
  }
  return "";
}

}  // namespace lp
