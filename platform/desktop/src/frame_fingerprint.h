// FrameFingerprint: what a frame draws, hashed, so that a frame that would
// draw exactly what is on screen already is not drawn nor presented.
//
// Every drawing of the window goes through SpriteCache::draw, TextRenderer,
// the ScenePainter's polygons (SceneDrawer) and AdsOverlay::fill; while a
// fingerprint is set on them they add their arguments to it and draw nothing.
// Drawing added anywhere else must add itself here too, or a frame that
// changes only there is not shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace lp {

class FrameFingerprint {
 public:
  void add_bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash_ = (hash_ ^ p[i]) * kPrime;  // FNV-1a
  }
  // A number or flag; structs are added field by field (no padding bytes).
  template <class T>
  void add(T v) requires std::is_arithmetic_v<T> {
    add_bytes(&v, sizeof v);
  }
  template <class... T>
  void add_all(T... v) {
    (add(v), ...);
  }
  void add(std::string_view s) {
    add(s.size());
    add_bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return hash_; }

 private:
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace lp
