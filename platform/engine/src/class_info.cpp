/*
 * Answers lookups over the registered component classes, their fields and their operations, and
 * reads operation arguments from field sources. A failed lookup returns null or an empty list and
 * leaves the error to the caller, while a value of the wrong kind ends in a throw. The class
 * pointers handed out point into what the registry owns, so they last only as long as it does.
 */
#include "platform/engine/class_info.h"

#include "platform/engine/object.h"
#include "platform/engine/registry.h"

namespace lp {

void wrong_kind(const char* expected, const Value& got) {
  raise_fault(std::string("expected ") + expected + ", got " + got.to_string());
}

OpArg read_op_arg(const FieldSource& s) {
  switch (s.kind()) {
    case FieldSource::Kind::kBool:
      return s.as_bool();
    case FieldSource::Kind::kInt:
      return s.as_int();
    case FieldSource::Kind::kFloat:
      return s.as_float();
    case FieldSource::Kind::kString:
      return s.as_string();
    default:
      break;
  }
  s.fail("an int, float, string or bool argument");
  return {};  // not reached: fail() throws
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (const auto& f : fields) {
    if (f.name == n) return &f;
  }
  return nullptr;
}

// Operations may share a name and differ in argument kind, so both must match; ops_named() gives
// every candidate for a name.
const OpInfo* ClassInfo::op(std::string_view n, ArgKind arg) const {
  for (const auto& o : ops) {
    if (o.name == n && o.arg == arg) return &o;
  }
  return nullptr;
}

std::vector<const OpInfo*> ClassInfo::ops_named(std::string_view n) const {
  std::vector<const OpInfo*> out;
  for (const auto& o : ops) {
    if (o.name == n) out.push_back(&o);
  }
  return out;
}

const ClassInfo* Registry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(const std::type_info& type) const {
  // One type has one type_info in a program linked as one; a type seen from a shared
  // library may have another, which the lookup by type_index still finds.
  auto it = by_address_.find(&type);
  return it != by_address_.end() ? it->second : find(std::type_index(type));
}

bool Registry::knows_tag(std::string_view tag) const {
  // kUntagged passes even when the game declared no tags.
  return tag == kUntagged || tags_.find(tag) != tags_.end();
}

void Registry::reset_class_refs() const {
  for (const auto& c : classes_) {
    if (c->reset_class_ref) c->reset_class_ref();
  }
}

Registry::SetAside Registry::set_aside() const {
  std::vector<std::function<void()>> restore;
  for (const auto& c : classes_) {
    // Calling aside() empties the reference now and returns the step that restores it. SetAside
    // runs these steps last to first, so the first one set aside is put back last.
    for (const auto& aside : c->set_aside) restore.push_back(aside());
  }
  return SetAside(std::move(restore));
}

}  // namespace lp
