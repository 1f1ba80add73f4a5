#include "platform/store/src/name_list.h"

#include <cstddef>

namespace lp {
namespace {

// Names given in one log line before the rest are only counted; the game
// has a dozen keys.
constexpr std::size_t kNamesGiven = 12;

std::string printable(const std::string& name) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string quoted(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size() && i < kNamesGiven; ++i) {
    out += (out.empty() ? "'" : ", '") + printable(names[i]) + "'";
  }
  if (names.size() > kNamesGiven) {
    out += " and " + std::to_string(names.size() - kNamesGiven) + " more";
  }
  return out;
}

}  // namespace lp
