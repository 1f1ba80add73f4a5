// StateHash: FNV-1a over the bytes of what a state is made of, to tell two runs apart.
//
//   lp::StateHash h;
//   h.add(position.x);  // a float by its bits: -0.0 and 0.0 differ, as runs that differ do
//   h.add(hits);
//   std::uint32_t id = h.value32();
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace lp {

class StateHash {
 public:
  template <class T>
  requires std::is_arithmetic_v<T>
  void add(T v) {
    if constexpr (std::is_floating_point_v<T>) {
      if constexpr (sizeof(T) == 4) {
        add_bytes(std::bit_cast<std::uint32_t>(v), 4);
      } else {
        add_bytes(std::bit_cast<std::uint64_t>(v), 8);
      }
    } else {
      add_bytes(static_cast<std::uint64_t>(v), sizeof(T));
    }
  }
  void add(std::string_view s) {
    for (char c : s) byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t value() const { return h_; }
  // The 64 bits folded to 32, for an eight-digit hexadecimal id.
  std::uint32_t value32() const { return static_cast<std::uint32_t>(h_ ^ (h_ >> 32)); }

 private:
  void add_bytes(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void byte(std::uint8_t b) {
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace lp
