// Field codecs for UI value types.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/field_codec.h"

namespace lp {

template <>
struct FieldCodec<glm::vec2> {
  static void read(glm::vec2& f, const FieldSource& s) {
    if (s.size() != 2) s.fail("an array of 2 numbers");
    f = {s.float_at(0), s.float_at(1)};
  }
  static Value get(const glm::vec2& f) { return glm::vec3(f.x, f.y, 0.0f); }
  static void set(glm::vec2& f, const Value& v) {
    if (auto p = v.as<glm::vec3>())
      f = {p->x, p->y};
    else
      wrong_kind("a vector", v);
  }
};

// A colour: "#rrggbb" or "#rrggbbaa" in a scene file.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

template <>
struct FieldCodec<Color> {
  static void read(Color& f, const FieldSource& s);
  static Value get(const Color& f);
  static void set(Color& f, const Value& v);
};

}  // namespace lp
