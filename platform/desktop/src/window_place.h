// WindowPlace: where the player left the game's window, kept between runs in a small text
// file beside the progress store (kWindowPlaceFile: left, top, width and height in screen
// points, one line). A file that is missing, unreadable or holds anything else than four
// whole numbers in range is as none: the window opens centred at its usual size.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace lp {

struct WindowPlace {
  int x = 0, y = 0;           // top-left corner on the desktop
  int width = 0, height = 0;  // kMinSize to kMaxSize each
  static constexpr int kMinSize = 320;
  static constexpr int kMaxSize = 16384;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

std::optional<WindowPlace> parse_window_place(const std::string& text);
std::string format_window_place(const WindowPlace& place);

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file);
// Written whole or not at all; false with `error` set when it cannot be.
bool write_window_place(const std::filesystem::path& file, const WindowPlace& place,
                        std::string& error);

}  // namespace lp
