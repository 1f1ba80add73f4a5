// floor_window: the least a program must do to show the game's kind of frame
// in a 1280x720 window through SDL's GL renderer - start SDL's video, open
// the window and renderer, and draw, as fast as it can, a frame of about
// 2,700 flat-coloured triangles in 36 geometry calls (a traffic level's
// median) with a few textured, blended quads over them (the UI). The bench
// suite runs it beside the game: its exec to first frame and peak memory are
// the floor the game's figures are read against (the GL driver's own share,
// 55 MB of it for a software one, is the same for both).
//
//   floor_window [--frames N]     N frames (default 600), then it exits
// Prints when its first frame was presented, in ms of the monotonic clock
// (CLOCK_MONOTONIC, as `lplate --frame-times` prints it).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kCalls = 36;
constexpr int kTrianglesPerCall = 75;  // 2,700 a frame
constexpr int kTextureSize = 256;
constexpr int kQuads = 8;

double monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A fan of triangles round a point that moves with the frame, so that every
// frame differs and none can be skipped.
void fan(std::vector<SDL_Vertex>& out, int call, int frame) {
  out.clear();
  const float cx = static_cast<float>((call * 97 + frame * 3) % kWidth);
  const float cy = static_cast<float>((call * 53 + frame) % kHeight);
  const Uint8 shade = static_cast<Uint8>(60 + call * 5);
  for (int i = 0; i < kTrianglesPerCall; ++i) {
    const float a0 = static_cast<float>(i) * 6.2831853f / kTrianglesPerCall;
    const float a1 = static_cast<float>(i + 1) * 6.2831853f / kTrianglesPerCall;
    const float r = 60.0f + static_cast<float>(call % 5) * 30.0f;
    const SDL_Color c{shade, static_cast<Uint8>(255 - shade), static_cast<Uint8>(i * 3), 255};
    out.push_back({{cx, cy}, c, {0, 0}});
    out.push_back({{cx + r * std::cos(a0), cy + r * std::sin(a0)}, c, {0, 0}});
    out.push_back({{cx + r * std::cos(a1), cy + r * std::sin(a1)}, c, {0, 0}});
  }
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor_window: no video (%s)\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "floor_window: no window or renderer (%s)\n", SDL_GetError());
    return 1;
  }
  std::vector<Uint32> pixels(kTextureSize * kTextureSize);
  for (int y = 0; y < kTextureSize; ++y) {
    for (int x = 0; x < kTextureSize; ++x) {
      const Uint32 alpha = static_cast<Uint32>((x ^ y) & 0xff);
      pixels[static_cast<std::size_t>(y * kTextureSize + x)] = (alpha << 24) | 0xffffffu;
    }
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kTextureSize * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

  std::vector<SDL_Vertex> vertices;
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) frames = frame;
    }
    SDL_SetRenderDrawColor(renderer, 18, 28, 48, 255);
    SDL_RenderClear(renderer);
    for (int call = 0; call < kCalls; ++call) {
      fan(vertices, call, frame);
      SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         nullptr, 0);
    }
    for (int q = 0; q < kQuads; ++q) {
      const SDL_FRect dst{static_cast<float>(q * 150 + frame % 20), 40.0f, 140.0f, 60.0f};
      SDL_SetTextureColorMod(texture, 255, static_cast<Uint8>(q * 30), 80);
      SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    }
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::printf("floor: first frame presented at %.3f ms (monotonic clock)\n", monotonic_ms());
      std::fflush(stdout);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
