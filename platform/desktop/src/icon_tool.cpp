// lplate_icon FILE SIZE: writes the game's icon (the one the window shows) as
// a PNG of SIZE x SIZE pixels (16 to 1024; the desktop's themes take 64, 128
// and 256), for the desktop entry. Exit status 0, or 1 with one line on stderr.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/src/png_writer.h"
#include "platform/desktop/src/sprite_art.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (argc != 3 || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: lplate_icon FILE.png SIZE (16 to 1024)\n");
    return 1;
  }
  const lp::SpriteArt icon = lp::make_icon_art(size);
  std::string error;
  if (!lp::write_file_atomically(
          argv[1], lp::encode_png(size, size, 4, icon.rgba, static_cast<std::size_t>(size) * 4),
          error)) {
    std::fprintf(stderr, "lplate_icon: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
