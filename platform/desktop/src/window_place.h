// WindowPlace: where the player left the game's window, kept between runs in a small text
// file beside the progress store (kWindowPlaceFile: left, top, width and height in screen
// points, one line). A file that is missing, unreadable or holds anything else than four
// whole numbers in range is as none: the window opens centred at its usual size. A place
// read is fitted to the display the window opens on (fit_window_place), and the window's
// place as it ends is what is written back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lp {

struct WindowPlace {
  int x = 0, y = 0;           // top-left corner on the desktop
  int width = 0, height = 0;  // kMinSize to kMaxSize each
  static constexpr int kMinSize = 320;
  static constexpr int kMaxSize = 16384;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// A display as the window system gives it: its whole area, and the part of it windows may
// use (its panels and docks left out), screen points.
struct DisplayArea {
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Box bounds;
  Box usable;
};

// The smallest window a saved place opens as: below it the game's UI, scaled from 1280x720,
// grows too small to read.
inline constexpr int kMinFitWidth = 640;
inline constexpr int kMinFitHeight = 360;

// A saved place as the window opens there, on the display that holds the most of it (one it
// shows at least a 64-point square of itself on; with none, centred on the first display):
// its size at most that display's usable area and at least kMinFitWidth x kMinFitHeight (as
// far as the area allows), and moved the least that puts it wholly in the area. `displays`
// holds at least one display.
WindowPlace fit_window_place(const WindowPlace& saved, const std::vector<DisplayArea>& displays);

std::optional<WindowPlace> parse_window_place(const std::string& text);
std::string format_window_place(const WindowPlace& place);

std::optional<WindowPlace> read_window_place(const std::filesystem::path& file);
// Written whole or not at all; false with `error` set when it cannot be.
bool write_window_place(const std::filesystem::path& file, const WindowPlace& place,
                        std::string& error);

}  // namespace lp
