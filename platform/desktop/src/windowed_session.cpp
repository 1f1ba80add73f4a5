#include "platform/desktop/src/windowed_session.h"

#include <cmath>
#include <vector>

#include "platform/desktop/src/png_writer.h"
#include "platform/engine/world.h"
#include "platform/media/camera.h"

namespace lp {

namespace {
// What shows behind the UI where no camera is on: a deep blue.
constexpr Color kNoCameraBackground{0.07f, 0.11f, 0.19f, 1.0f};

Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

WindowedSession::WindowedSession(std::unique_ptr<GameSession> inner, std::unique_ptr<Window> window,
                                 Log& log)
    : inner_(std::move(inner)),
      window_(std::move(window)),
      log_(log),
      sprites_(window_->renderer()),
      text_(window_->renderer(), log),
      scene_drawer_(window_->renderer(), sprites_, text_),
      ui_drawer_(window_->renderer(), sprites_, text_) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window_->renderer(), &info) == 0) {
    log_.info(std::string("window: drawn with SDL's ") + info.name + " renderer" +
              (window_->vsync() ? ", in step with the display" : ""));
  }
}

glm::vec2 WindowedSession::to_reference(int x, int y) const {
  const float k = window_->pixels_per_point();
  return box_.to_reference({static_cast<float>(x) * k, static_cast<float>(y) * k});
}

void WindowedSession::pump_events() {
  World& w = inner_->world();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_->toggle_fullscreen();
        // Driving keys (arrows or WASD, space for the handbrake) and game
        // controllers reach the car-physics input here once it takes a player's input.
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.press(w, to_reference(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          pointer_.release(w, to_reference(e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        pointer_.move(w, to_reference(e.motion.x, e.motion.y));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.cancel();
        // The app going to the background (minimised) is the platform's
        // app-state change; it reaches the game here once the SDKs listen for it.
        break;
      default:
        break;
    }
  }
}

void WindowedSession::draw() {
  SDL_Renderer* r = window_->renderer();
  int ow = 0, oh = 0;
  window_->output_size(ow, oh);
  box_ = Letterbox::fit(ow, oh);

  const SDL_Rect picture{
      static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)),
      static_cast<int>(std::lround(box_.w)), static_cast<int>(std::lround(box_.h))};
  const World& w = inner_->world();
  const Camera* camera = drawn_camera(w);
  const Color bg = camera ? camera->background : kNoCameraBackground;
  SDL_RenderSetClipRect(r, nullptr);
  // One pass over the window where the picture fills it; bars, then the
  // picture's backdrop, where it does not. (A software GL draws every pass.)
  const bool bars = picture.x > 0 || picture.y > 0 || picture.w < ow || picture.h < oh;
  if (bars) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  SDL_RenderSetClipRect(r, &picture);
  SDL_SetRenderDrawColor(r, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), 255);
  if (bars) {
    SDL_RenderFillRect(r, &picture);
  } else {
    SDL_RenderClear(r);
  }
  if (camera) {
    painter_.paint(w, *camera, {box_.x, box_.y, box_.w, box_.h});
    scene_drawer_.draw(painter_);
  }
  ui_drawer_.draw(w, box_, pointer_);
  // The simulated SDKs' ads (banners in their slots, full-screen ads with a
  // close control, the consent form) are drawn here, above the UI.
  SDL_RenderSetClipRect(r, nullptr);
  text_.end_frame();
}

void WindowedSession::frame(Ticks real_dt) {
  const Uint64 t0 = SDL_GetPerformanceCounter();
  pump_events();
  inner_->frame(real_dt);
  const Uint64 t1 = SDL_GetPerformanceCounter();
  draw();
  const Uint64 t2 = SDL_GetPerformanceCounter();
  SDL_RenderPresent(window_->renderer());
  const Uint64 t3 = SDL_GetPerformanceCounter();
  const double ms = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  last_frame_ = {static_cast<double>(t1 - t0) * ms, static_cast<double>(t2 - t1) * ms,
                 static_cast<double>(t3 - t2) * ms};
}

bool WindowedSession::save_screenshot(const std::filesystem::path& file) {
  draw();
  int w = 0, h = 0;
  window_->output_size(w, h);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  const bool read = w > 0 && h > 0 &&
                    SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                         rgb.data(), w * 3) == 0;
  const std::string why = read ? std::string() : SDL_GetError();
  SDL_RenderPresent(window_->renderer());
  if (!read) {
    log_.error("screenshot " + file.string() + ": the picture cannot be read (" + why + ")");
    return false;
  }
  std::string error;
  if (!write_file_atomically(file, encode_png(w, h, 3, rgb, static_cast<std::size_t>(w) * 3),
                             error)) {
    log_.error("screenshot " + file.string() + ": cannot be written (" + error + ")");
    return false;
  }
  return true;
}

}  // namespace lp
