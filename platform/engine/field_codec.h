// How a field of a given C++ type is read from a scene file and seen as a
// Value. Modules add codecs for their own types by specialising FieldCodec.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/fault.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ref.h"
#include "platform/engine/value.h"

namespace lp {

// One JSON value of a scene file. Every reader either returns a value of the
// kind asked for or fails with the file, the JSON path and what was expected.
class FieldSource {
 public:
  enum class Kind { kNull, kBool, kInt, kFloat, kString, kArray, kObject };
  virtual ~FieldSource() = default;
  virtual Kind kind() const = 0;
  virtual int as_int() const = 0;
  virtual float as_float() const = 0;
  virtual bool as_bool() const = 0;
  virtual std::string as_string() const = 0;
  virtual std::size_t size() const = 0;  // of an array
  virtual std::unique_ptr<FieldSource> at(std::size_t i) const = 0;
  // at(i)->as_float(), which a source may answer without making the element's
  // source (a scene load reads thousands of vectors).
  virtual float float_at(std::size_t i) const { return at(i)->as_float(); }
  // Hands each element of an array to `read` in turn, with its index, as at(i) would give
  // it; a source may do it without making a source of its own for each.
  virtual void each(const std::function<void(std::size_t, const FieldSource&)>& read) const {
    for (std::size_t i = 0, n = size(); i < n; ++i) read(i, *at(i));
  }
  // A path within the scene ("Canvas/DoorPanel"), resolved to its object;
  // null in the file gives an unset handle.
  virtual ObjectRef as_object() const = 0;
  [[noreturn]] virtual void fail(const std::string& expected) const = 0;
};

// An operation's argument as a scene file gives it (a binding, a keyframe
// event): the JSON kind picks the argument kind.
OpArg read_op_arg(const FieldSource& s);

// Raised by FieldCodec::set for a value of the wrong kind.
[[noreturn]] void wrong_kind(const char* expected, const Value& got);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<int> {
  static void read(int& f, const FieldSource& s) { f = s.as_int(); }
  static Value get(int f) { return f; }
  static void set(int& f, const Value& v) {
    if (auto p = v.as<int>())
      f = *p;
    else
      wrong_kind("an int", v);
  }
};

template <>
struct FieldCodec<float> {
  static void read(float& f, const FieldSource& s) { f = s.as_float(); }
  static Value get(float f) { return f; }
  static void set(float& f, const Value& v) {
    if (auto p = v.as<float>())
      f = *p;
    else if (auto i = v.as<int>())
      f = static_cast<float>(*i);
    else
      wrong_kind("a float", v);
  }
};

template <>
struct FieldCodec<bool> {
  static void read(bool& f, const FieldSource& s) { f = s.as_bool(); }
  static Value get(bool f) { return f; }
  static void set(bool& f, const Value& v) {
    if (auto p = v.as<bool>())
      f = *p;
    else
      wrong_kind("a bool", v);
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(std::string& f, const FieldSource& s) { f = s.as_string(); }
  static Value get(const std::string& f) { return f; }
  static void set(std::string& f, const Value& v) {
    if (auto p = v.as<std::string>())
      f = *p;
    else
      wrong_kind("a string", v);
  }
};

template <>
struct FieldCodec<glm::vec3> {
  static void read(glm::vec3& f, const FieldSource& s) {
    if (s.size() != 3) s.fail("an array of 3 numbers");
    f = {s.float_at(0), s.float_at(1), s.float_at(2)};
  }
  static Value get(const glm::vec3& f) { return f; }
  static void set(glm::vec3& f, const Value& v) {
    if (auto p = v.as<glm::vec3>())
      f = *p;
    else
      wrong_kind("a vector", v);
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static void read(ObjectRef& f, const FieldSource& s) { f = s.as_object(); }
  static Value get(const ObjectRef& f) { return f; }
  static void set(ObjectRef& f, const Value& v) {
    if (auto p = v.as<ObjectRef>())
      f = *p;
    else
      wrong_kind("an object", v);
  }
};

template <>
struct FieldCodec<SpriteName> {
  static void read(SpriteName& f, const FieldSource& s) { f.name = s.as_string(); }
  static Value get(const SpriteName& f) { return f; }
  static void set(SpriteName& f, const Value& v) {
    if (auto p = v.as<SpriteName>())
      f = *p;
    else if (auto s = v.as<std::string>())
      f.name = *s;
    else
      wrong_kind("a sprite", v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(std::vector<T>& f, const FieldSource& s) {
    f.assign(s.size(), T{});
    s.each([&f](std::size_t i, const FieldSource& e) { FieldCodec<T>::read(f[i], e); });
  }
  static Value get(const std::vector<T>& f) {
    ValueList out;
    out.reserve(f.size());
    for (const auto& e : f) out.push_back(FieldCodec<T>::get(e));
    return out;
  }
  static void set(std::vector<T>& f, const Value& v) {
    auto p = v.as<ValueList>();
    if (!p) wrong_kind("a list", v);
    std::vector<T> out(p->size());
    for (std::size_t i = 0; i < out.size(); ++i) FieldCodec<T>::set(out[i], (*p)[i]);
    f = std::move(out);
  }
};

// A component field: the scene names the object, the component is found on it.
// Defined in component.h, where Object is complete.
template <class T>
struct FieldCodec<Ref<T>>;

}  // namespace lp
