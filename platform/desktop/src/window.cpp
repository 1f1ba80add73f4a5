#include "platform/desktop/src/window.h"

#include <cstring>
#include <vector>

#include "platform/desktop/src/sprite_art.h"
#include "platform/desktop/src/video_start.h"
#include "platform/desktop/src/window_place.h"

namespace lp {

namespace {
constexpr int kIconSize = 64;  // window managers scale it; 64 px is what most ask for
// The displays as SDL has them; a display without a usable area of its own is usable whole.
std::vector<DisplayArea> display_areas() {
  std::vector<DisplayArea> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b, u;
    if (SDL_GetDisplayBounds(i, &b) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
    out.push_back({{b.x, b.y, b.w, b.h}, {u.x, u.y, u.w, u.h}});
  }
  return out;
}

// A software GL driver compiles a shader for each kind of draw the first
// time it meets it (plain or textured, blended or not, each texture layout
// and filter), a few ms each, and the first clear touches the back buffer's
// memory for the first time: all of it fell in the first frame. Done once
// here into the back buffer, which the first frame clears, it is done while
// the game is still being made on its worker.
void warm_up(SDL_Renderer* renderer) {
  const Uint32 white = 0xffffffff;
  const SDL_Vertex triangle[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                  {{4, 0}, {255, 255, 255, 255}, {1, 0}},
                                  {{0, 4}, {255, 255, 255, 255}, {0, 1}}};
  const SDL_FRect dst{0, 0, 4, 4};
  SDL_RenderClear(renderer);
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
    for (SDL_ScaleMode scale : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
      TextureHandle tex(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, 1, 1));
      if (!tex) continue;
      SDL_UpdateTexture(tex.get(), nullptr, &white, 4);
      SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex.get(), scale);
      SDL_RenderGeometry(renderer, tex.get(), triangle, 3, nullptr, 0);
      SDL_RenderCopyF(renderer, tex.get(), nullptr, &dst);
      SDL_RenderCopyExF(renderer, tex.get(), nullptr, &dst, 30.0, nullptr, SDL_FLIP_NONE);
      SDL_RenderFlush(renderer);  // draws that use the texture go before it is freed
    }
  }
  for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, nullptr, triangle, 3, nullptr, 0);
    SDL_RenderFillRectF(renderer, &dst);
  }
  Uint32 pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  // Reading a pixel back waits for the driver to have drawn (and compiled) all.
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}
}  // namespace

bool video_on_display(std::string& why) {
  const char* current = SDL_GetCurrentVideoDriver();
  // With no current driver the name is empty, which matches neither memory driver, so the answer
  // is true.
  const std::string driver = current ? current : "";
  if (driver != "offscreen" && driver != "dummy") return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return true;
  why = "only SDL's " + driver + " video driver is there";
  return false;
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (!start_video(error)) return nullptr;
    if (!video_on_display(error)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return nullptr;
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  if (const auto displays = display_areas(); options.position && !displays.empty()) {
    place = fit_window_place(
        {options.position->first, options.position->second, options.width, options.height},
        displays);
  }
  w->window_.reset(
      SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags));
  w->windowed_ = place;
  if (!w->window_) {
    error = std::string("the window does not open: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_.get(), 320, 180);
  // The game takes no typed text: no input method to feed every key through.
  SDL_StopTextInput();

  const SpriteArt icon = make_icon_art(kIconSize);
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, icon.width, icon.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (surface) {
    for (int row = 0; row < icon.height; ++row) {
      std::memcpy(static_cast<Uint8*>(surface->pixels) + row * surface->pitch,
                  icon.rgba.data() + static_cast<std::size_t>(row * icon.width * 4),
                  static_cast<std::size_t>(icon.width) * 4);
    }
    SDL_SetWindowIcon(w->window_.get(), surface.get());
  }

  Uint32 renderer_flags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) renderer_flags |= SDL_RENDERER_PRESENTVSYNC;
  w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, renderer_flags));
  if (!w->renderer_) {
    // No accelerated renderer (no GL at all): SDL's software one draws the same.
    w->renderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!w->renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(w->renderer_.get(), &info) == 0) {
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  warm_up(w->renderer_.get());
  SDL_SetRenderDrawBlendMode(w->renderer_.get(), SDL_BLENDMODE_BLEND);
  return w;
}

Window::~Window() {
  // The renderer belongs to the window, so it must be destroyed first.
  renderer_.reset();
  window_.reset();
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::place(int& x, int& y, int& w, int& h) const {
  SDL_GetWindowPosition(window_.get(), &x, &y);
  SDL_GetWindowSize(window_.get(), &w, &h);
}

void Window::toggle_fullscreen() {
  if (!fullscreen()) {
    place(windowed_.x, windowed_.y, windowed_.width, windowed_.height);
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // A window manager puts the window back where it was; without one (a bare X server) it would
  // stay at the display's size, so its place is set again here.
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
  SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
}

void Window::output_size(int& w, int& h) const {
  // Without an output size from the renderer, the window's size in points stands in for pixels.
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0)
    SDL_GetWindowSize(window_.get(), &w, &h);
}

float Window::pixels_per_point() const {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  output_size(pw, ph);
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  // A window 1280 points wide with 2560 pixels of output gives 2; a width of zero gives 1 rather
  // than a division by zero.
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

int Window::refresh_rate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

}  // namespace lp
