// AdsOverlay: the simulated ads and consent SDKs drawn over the game's UI
// (banners, the full-screen ad with its close control and a rewarded ad's
// timer, the consent form) and the player's clicks on them, passed to the
// SDKs as a player's taps (MobileAds::tap, close_full_screen,
// UserConsent::answer_form).
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include "platform/desktop/src/ads_layout.h"
#include "platform/desktop/src/letterbox.h"
#include "platform/desktop/src/text_renderer.h"

namespace lp {

class World;

class AdsOverlay {
 public:
  AdsOverlay(SDL_Renderer* renderer, TextRenderer& text) : renderer_(renderer), text_(text) {}

  // What the SDKs of `world` have on screen now (nothing without them).
  static AdsLayout layout(const World& world);

  void draw(const World& world, const Letterbox& box);
  // While set, draw() adds to `f` instead of drawing (see frame_fingerprint.h).
  void set_fingerprint(FrameFingerprint* f) { fingerprint_ = f; }
  // A press at `point` (reference pixels): true when the SDKs' screen took
  // it, so the game's UI must not.
  static bool press(World& world, glm::vec2 point);

 private:
  void fill(const ScreenRect& reference, SDL_Color color);
  void label(const std::string& text, float size, SDL_Color color, const ScreenRect& reference,
             TextAlign align = TextAlign::kCenter);
  void draw_banner(const BannerBox& b);
  void draw_full_screen(const AdsLayout& l);
  void draw_form(const AdsLayout& l);

  SDL_Renderer* renderer_;
  FrameFingerprint* fingerprint_ = nullptr;
  TextRenderer& text_;
  Letterbox box_;
};

}  // namespace lp
