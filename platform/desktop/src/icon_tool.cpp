// lplate_icon FILE: writes the game's icon (the one the window shows) as a
// PNG, for the desktop entry. Exit status 0, or 1 with one line on stderr.
#include <cstdio>
#include <string>

#include "platform/desktop/src/png_writer.h"
#include "platform/desktop/src/sprite_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: lplate_icon FILE.png\n");
    return 1;
  }
  constexpr int kSize = 256;
  const lp::SpriteArt icon = lp::make_icon_art(kSize);
  std::string error;
  if (!lp::write_file_atomically(argv[1], lp::encode_png(kSize, kSize, 4, icon.rgba, kSize * 4),
                                 error)) {
    std::fprintf(stderr, "lplate_icon: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  return 0;
}
