#include "platform/desktop/src/window_place.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/desktop/src/png_writer.h"

namespace lp {

namespace {
// Corners this far off any display are nonsense, not a window moved aside.
constexpr long kMaxCoordinate = 100000;
}  // namespace

std::optional<WindowPlace> parse_window_place(const std::string& text) {
  std::istringstream in(text);
  long v[4];
  for (long& n : v) {
    if (!(in >> n)) return std::nullopt;
  }
  std::string rest;
  if (in >> rest) return std::nullopt;  // more than four numbers, or anything else
  for (int i = 0; i < 2; ++i) {
    if (v[i] < -kMaxCoordinate || v[i] > kMaxCoordinate) return std::nullopt;
  }
  for (int i = 2; i < 4; ++i) {
    if (v[i] < WindowPlace::kMinSize || v[i] > WindowPlace::kMaxSize) return std::nullopt;
  }
  return WindowPlace{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                     static_cast<int>(v[3])};
}

std::string format_window_place(const WindowPlace& p) {
  return std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.width) + " " +
         std::to_string(p.height) + "\n";
}

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // A real one is a short line; a long file is something else.
  std::string text(256, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (!in.eof()) return std::nullopt;
  return parse_window_place(text);
}

bool write_window_place(const std::filesystem::path& file, const WindowPlace& place,
                        std::string& error) {
  const std::string text = format_window_place(place);
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return write_file_atomically(file, bytes, error);
}

}  // namespace lp
