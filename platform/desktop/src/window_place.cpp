#include "platform/desktop/src/window_place.h"

#include <algorithm>
#include <cassert>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/desktop/src/png_writer.h"

namespace lp {

namespace {
// Corners this far off any display are nonsense, not a window moved aside.
constexpr long kMaxCoordinate = 100000;
// Enough of a window to take hold of, in points, for it to count as on a display.
constexpr long kGrip = 64;

// The length [a, a + n) and [b, b + m) have in common; 0 when they do not meet.
long overlap(long a, long n, long b, long m) {
  return std::max(0L, std::min(a + n, b + m) - std::max(a, b));
}

// A length fitted into [lo, lo + room): the room's if longer, `least` if shorter (as far as
// the room allows); a start moved the least that keeps it inside.
void fit(int& start, int& length, int lo, int room, int least) {
  length = std::min(std::max(length, least), room);
  start = std::clamp(start, lo, lo + room - length);
}
}  // namespace

WindowPlace fit_window_place(const WindowPlace& saved, const std::vector<DisplayArea>& displays) {
  assert(!displays.empty());
  const DisplayArea* home = nullptr;
  long most = 0;
  for (const DisplayArea& d : displays) {
    const long w = overlap(saved.x, saved.width, d.bounds.x, d.bounds.width);
    const long h = overlap(saved.y, saved.height, d.bounds.y, d.bounds.height);
    if (w >= kGrip && h >= kGrip && w * h > most) {
      most = w * h;
      home = &d;
    }
  }
  WindowPlace place = saved;
  const DisplayArea::Box area = (home ? *home : displays.front()).usable;
  fit(place.x, place.width, area.x, area.width, kMinFitWidth);
  fit(place.y, place.height, area.y, area.height, kMinFitHeight);
  if (!home) {
    place.x = area.x + (area.width - place.width) / 2;
    place.y = area.y + (area.height - place.height) / 2;
  }
  return place;
}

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
