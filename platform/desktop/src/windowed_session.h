// WindowedSession: a game session shown in a window (see desktop_shell.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/frame_stats.h"
#include "platform/desktop/src/ads_overlay.h"
#include "platform/desktop/src/audio_output.h"
#include "platform/desktop/src/burst_drawer.h"
#include "platform/desktop/src/pointer_input.h"
#include "platform/desktop/src/scene_drawer.h"
#include "platform/desktop/src/scene_painter.h"
#include "platform/desktop/src/sprite_cache.h"
#include "platform/desktop/src/text_renderer.h"
#include "platform/desktop/src/ui_drawer.h"
#include "platform/desktop/src/window.h"
#include "platform/desktop/src/window_presence.h"
#include "platform/engine/game_session.h"
#include "platform/input/input_action.h"

namespace lp {

class WindowedSession final : public GameSession {
 public:
  // `font` is the UI font as find_ui_font() found it; `stats`, when given,
  // gets every frame's times; `look` is what of the 3D view's extras it draws and which
  // views it smooths; `art`, sprites made already (the first scene's).
  WindowedSession(std::unique_ptr<GameSession> inner, std::unique_ptr<Window> window, Log& log,
                  UiFont font = find_ui_font(), std::shared_ptr<FrameStats> stats = nullptr,
                  const WorldLook& look = {},
                  std::vector<std::pair<std::string, SpriteArt>> art = {});

  World& world() override { return inner_->world(); }
  // Takes the window's input, steps the game by `real_dt`, and draws and
  // presents the frame if it shows anything other than the one on screen.
  // A frame that loads a scene is not drawn, and the new scene's first
  // picture waits, for up to kHoldSeconds, until the art of its sprites is
  // made: meanwhile the picture before stays on screen and the game runs on.
  void frame(Ticks real_dt) override;
  static constexpr double kHoldSeconds = 0.25;
  // Makes the next frame draw and present, changed or not (a harness waiting
  // for a screen to be drawn).
  void request_present() { force_present_ = true; }
  bool running() const override { return inner_->running() && !closed_; }
  bool quit_requested() const override { return inner_->quit_requested(); }
  // What of the 3D view's look is drawn (scene_painter.h).
  void set_look(const WorldLook& look) { painter_.set_look(look); }
  void apply_setting(const std::string& key, const std::string& value) override {
    inner_->apply_setting(key, value);
  }
  ObjectRef alias(const std::string& name) override { return inner_->alias(name); }
  // Over a full-screen ad the back key is its close control, as on a
  // phone; otherwise it is the game's.
  bool back() override;
  // A key from elsewhere than the window (a script's `key`) is the game's, as the window's are.
  bool key(const std::string& name) override { return inner_->key(name); }
  // Leaving lets go of every key, button and touch held, then the game hears of it.
  void app_event(AppEvent event) override;
  bool save_screenshot(const std::filesystem::path& file) override;
  void draw_every(int frames) override;
  bool pointer_reaches(const Object& element, std::string& why) override;

  // The player closed the window.
  bool closed() const { return closed_; }
  const FrameTimes& last_frame() const { return last_frame_; }
  const Window& window() const { return *window_; }

 private:
  void pump_events();
  // Builds the 3D view and the frame's fingerprint (see frame_fingerprint.h).
  std::uint64_t compose();
  // Draws what compose() built.
  void draw();
  // The 3D view as painted, the bursts and the UI and ads layers; with `dry`
  // set, only added to it (see frame_fingerprint.h).
  void draw_layers(const Camera* camera, FrameFingerprint* dry);
  // The letterboxed picture in whole output pixels.
  SDL_Rect picture_pixels() const;
  // Draws the painted 3D view smoothed, where the look asks for it from `camera` and the
  // renderer can: false, having drawn nothing, otherwise.
  bool draw_smoothed(const Camera& camera);
  glm::vec2 to_reference(int x, int y) const;
  // What the shell does itself of a key's or button's action (InputMap::key).
  void shell_action(std::optional<InputAction> action, bool down);
  void release_inputs();
  // The window's move as the SDKs and the game hear of it.
  void tell(AppEvent event);
  void open_controller(int device_index);
  void rumble_on_vibration();

  // Declared in this order so that the textures go before the renderer
  // that made them, and the window before the game.
  std::unique_ptr<GameSession> inner_;
  std::unique_ptr<Window> window_;
  Log& log_;
  // The sound device, opened once the first frame is on screen (which need
  // not wait for it), and closed before the window and the game.
  std::optional<AudioOutput> audio_;
  SpriteCache sprites_;
  TextRenderer text_;
  ScenePainter painter_;
  SceneDrawer scene_drawer_;
  Smoothing smoothing_ = Smoothing::kOff;
  // What a smoothed view is drawn into: twice the window's output size, each way.
  TextureHandle smooth_target_;
  int smooth_w_ = 0, smooth_h_ = 0;
  UiDrawer ui_drawer_;
  BurstDrawer burst_drawer_;
  AdsOverlay ads_overlay_;
  PointerInput pointer_;
  Letterbox box_;
  bool closed_ = false;
  FrameTimes last_frame_;
  std::uint64_t presented_ = 0;  // the fingerprint of the frame on screen
  bool force_present_ = true;
  int draw_every_ = 1;            // frames a drawn one stands for (draw_every)
  int undrawn_ = 0;               // frames stepped since the last one drawn
  bool scene_art_asked_ = false;  // the loaded scene's sprites are asked of the sprite maker
  Uint64 hold_until_ = 0;         // performance counter: while a new scene's first picture may wait
  std::shared_ptr<FrameStats> stats_;
  std::vector<GameControllerHandle> controllers_;
  int vibrations_seen_ = 0;  // the device's vibration count at the last rumble check
  int shakes_seen_ = 0;      // shaking bursts started, at the last rumble check
  WindowPresence presence_;
};

}  // namespace lp
