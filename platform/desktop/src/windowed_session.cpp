/*
 * Runs an inner game session inside an SDL window, handing it input and showing its world. Each
 * frame drains the event queue, steps the inner session, then composes: the same drawing code
 * first runs dry to build a fingerprint, and real drawing and presenting follow if it differs from
 * the one on screen or a present is forced. compose() also sets the letterbox and the painted 3D
 * view that draw() and the pointer mapping rely on, so it has to come before them. After a scene
 * load, drawing is held back for a while so that sprites can be made.
 */
#include "platform/desktop/src/windowed_session.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "platform/desktop/src/ads_overlay.h"
#include "platform/desktop/src/frame_fingerprint.h"
#include "platform/desktop/src/png_writer.h"
#include "platform/device/device.h"
#include "platform/engine/world.h"
#include "platform/input/input_map.h"
#include "platform/input/key_names.h"
#include "platform/media/camera.h"
#include "platform/media/presentation.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/vehicle/driving.h"

namespace lp {

namespace {
// What shows behind the UI where no camera is on: a deep blue.
constexpr Color kNoCameraBackground{0.07f, 0.11f, 0.19f, 1.0f};
// A phone's short vibration as controller rumble: both motors, about a
// quarter of a second (the length of a phone's default buzz).
constexpr Uint16 kRumbleLow = 0x8000;
constexpr Uint16 kRumbleHigh = 0xC000;
constexpr Uint32 kRumbleMs = 250;
// The sprites the shell draws of itself: a slider's track and knob, the bursts' pieces.
const std::vector<std::string> kShellSprites = {"bar", "circle", "star", "emoji", "coin", ""};

// Clamps first, so values outside 0..1 cannot wrap in the cast, then rounds to the nearest step:
// 0.07 gives 17.85 + 0.5 = 18.35, stored as 18.
Uint8 to_byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// Members are initialised in the order the class declares them, so window_ already holds the
// window when the drawers ask it for the renderer. The `window` parameter is empty from then on,
// which is why the body uses window_.
WindowedSession::WindowedSession(std::unique_ptr<GameSession> inner, std::unique_ptr<Window> window,
                                 Log& log, UiFont font, std::shared_ptr<FrameStats> stats,
                                 const WorldLook& look,
                                 std::vector<std::pair<std::string, SpriteArt>> art)
    : inner_(std::move(inner)),
      window_(std::move(window)),
      log_(log),
      sprites_(window_->renderer()),
      text_(window_->renderer(), log, std::move(font)),
      scene_drawer_(window_->renderer(), text_),
      ui_drawer_(window_->renderer(), sprites_, text_),
      burst_drawer_(sprites_),
      ads_overlay_(window_->renderer(), text_),
      stats_(std::move(stats)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window_->renderer(), &info) == 0) {
    log_.info(std::string("window: drawn with SDL's ") + info.name + " renderer" +
              (window_->vsync() ? ", in step with the display" : ""));
  }
  painter_.set_look(look);
  smoothing_ = look.smoothing;
  // Smoothing needs a texture as render target. Without that support it is switched off here,
  // once, so draw_smoothed() returns early and the view is drawn straight to the window.
  if (smoothing_ != Smoothing::kOff && !SDL_RenderTargetSupported(window_->renderer())) {
    log_.warning("window: the renderer draws into no texture; edges are drawn unsmoothed");
    smoothing_ = Smoothing::kOff;
  }
  // Controllers plugged in already arrive as device-added events.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    // A failure here is logged and nothing more: the session goes on with keyboard and mouse.
    log_.info(std::string("window: no game controllers (") + SDL_GetError() + ")");
  }
  // Takes the present count as the baseline, so vibrations from before this window existed do not
  // rumble a controller on the first frame.
  if (const Device* device = inner_->world().find_service<Device>()) {
    vibrations_seen_ = device->vibrations();
  }
  sprites_.add_made(std::move(art));
}

// Acts on the press alone. The release of the same key also arrives here with its action, and
// without the `down` check one tap would go back twice or toggle full screen on and off again.
void WindowedSession::shell_action(std::optional<InputAction> action, bool down) {
  if (!action || !down) return;
  if (*action == InputAction::kPause) back();
  if (*action == InputAction::kFullscreen) window_->toggle_fullscreen();
}

// Lets go of everything the input map holds, whichever device pressed it. Does nothing when the
// world lacks either service.
void WindowedSession::release_inputs() {
  World& w = inner_->world();
  InputMap* map = w.find_service<InputMap>();
  Driving* driving = w.find_service<Driving>();
  if (map && driving) map->release_all(*driving);
}

// A full-screen ad swallows the key even while it has no close control: true is returned, and the
// game beneath does not go back unseen.
bool WindowedSession::back() {
  if (MobileAds* ads = inner_->world().find_service<MobileAds>()) {
    const AdsScreen screen = ads->screen();
    if (screen.full_screen) {
      if (screen.full_screen->close_control) ads->close_full_screen();
      return true;
    }
  }
  return inner_->back();
}

// Input is released before the inner session hears of the event. The matching key-up or button-up
// may go to another window, which would leave a control held down.
void WindowedSession::app_event(AppEvent event) {
  if (event == AppEvent::kBackground || event == AppEvent::kFocusLost) {
    pointer_.cancel();
    release_inputs();
  }
  inner_->app_event(event);
}

// Logs the change, then informs the ads SDK before the game. Focus changes reach the game alone,
// since the SDK is told of background and foreground only.
void WindowedSession::tell(AppEvent event) {
  switch (event) {
    case AppEvent::kBackground:
      log_.info("window: the app goes to the background (minimised or hidden)");
      break;
    case AppEvent::kForeground:
      log_.info("window: the app is back in the foreground");
      break;
    case AppEvent::kFocusLost:
      log_.info("window: another window has the focus");
      break;
    case AppEvent::kFocusGained:
      log_.info("window: the window has the focus again");
      break;
  }
  if (event == AppEvent::kBackground || event == AppEvent::kForeground) {
    if (MobileAds* ads = inner_->world().find_service<MobileAds>()) {
      ads->set_app_state(event == AppEvent::kBackground ? AppState::kBackground
                                                        : AppState::kForeground);
    }
  }
  app_event(event);
}

// Joysticks that SDL has no controller mapping for are skipped without a message. An opened pad is
// owned by controllers_ and stays open until it is erased from there.
void WindowedSession::open_controller(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  GameControllerHandle pad(SDL_GameControllerOpen(device_index));
  if (!pad) {
    log_.warning(std::string("window: the game controller does not open (") + SDL_GetError() + ")");
    return;
  }
  const char* name = SDL_GameControllerName(pad.get());
  log_.info(std::string("window: game controller ") + (name ? name : "(unnamed)"));
  controllers_.push_back(std::move(pad));
}

// Compares running counts with those of the last check, so several vibrations in one frame give
// one rumble. Without a Device the count equals the one seen, and that half of the test stays
// false.
void WindowedSession::rumble_on_vibration() {
  // The device's vibration, and a burst that shakes the view (a hit).
  const Device* device = inner_->world().find_service<Device>();
  const int vibrations = device ? device->vibrations() : vibrations_seen_;
  const int shakes = BurstDrawer::shakes_started(inner_->world());
  if (vibrations > vibrations_seen_ || shakes > shakes_seen_) {
    // Controllers without motors refuse; nothing to tell the player.
    for (const auto& pad : controllers_) {
      SDL_GameControllerRumble(pad.get(), kRumbleLow, kRumbleHigh, kRumbleMs);
    }
  }
  // Stored on every call, rumble or not. If shakes drop from 3 to 0 with a scene load, the next
  // burst makes 1 > 0 and is felt, where a kept 3 would hide it.
  vibrations_seen_ = vibrations;
  shakes_seen_ = shakes;  // falls back when a scene load takes its bursts away
}

// SDL gives mouse positions in window points while the letterbox is in output pixels. At 2 pixels
// per point, (100, 50) becomes (200, 100) before box_ maps it. The box is the one from the last
// compose().
glm::vec2 WindowedSession::to_reference(int x, int y) const {
  const float k = window_->pixels_per_point();
  return box_.to_reference({static_cast<float>(x) * k, static_cast<float>(y) * k});
}

// Handles everything queued since the last frame, before the game steps, so that input counts for
// the step that follows.
void WindowedSession::pump_events() {
  World& w = inner_->world();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // The loop and the frame still finish; running() then answers false.
        closed_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The system's auto-repeat of a held key is no new press, and would otherwise toggle full
        // screen over and over.
        if (e.key.repeat) break;
        {
          const bool down = e.type == SDL_KEYDOWN;
          InputMap* map = w.find_service<InputMap>();
          const std::optional<InputAction> action =
              map ? map->key(key_name_of(e.key.keysym.sym), down, w.find_service<Driving>())
                  : std::nullopt;
          shell_action(action, down);
          // Every other key is the running session's as well (a replay's playback keys).
          const bool shells = action == InputAction::kPause || action == InputAction::kFullscreen;
          // The session gets SDL's own key name, whereas the input map was asked with the name
          // from key_name_of().
          if (down && !shells) inner_->key(SDL_GetKeyName(e.key.keysym.sym));
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, but for a removed one it is an instance
        // id. That is why the removal below compares joystick instance ids.
        open_controller(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(controllers_, [&](const GameControllerHandle& pad) {
          return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) ==
                 e.cdevice.which;
        });
        // An unplugged pad sends no button-up, so whatever it held is let go here. Keys held on
        // the keyboard are released along with it.
        release_inputs();
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (InputMap* map = w.find_service<InputMap>()) {
          const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
          shell_action(
              map->button(button_name_of(e.cbutton.button), down, w.find_service<Driving>()), down);
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        Driving* driving = w.find_service<Driving>();
        InputMap* map = w.find_service<InputMap>();
        // Axis values go straight to the driving service, so stick and trigger movement is dropped
        // in a world without one.
        if (!driving || !map) break;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
          map->axis(PadAxis::kSteer, pad_axis_value(PadAxis::kSteer, e.caxis.value), *driving);
        } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
          map->axis(PadAxis::kThrottle, pad_axis_value(PadAxis::kThrottle, e.caxis.value),
                    *driving);
        } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
          map->axis(PadAxis::kBrake, pad_axis_value(PadAxis::kBrake, e.caxis.value), *driving);
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          const glm::vec2 at = to_reference(e.button.x, e.button.y);
          // The SDKs' screen lies over the game's: what it takes the UI never sees.
          if (AdsOverlay::press(w, at)) {
            // Ends a press the UI may still have in progress, so that the coming release does not
            // complete a click beneath the ad.
            pointer_.cancel();
          } else {
            pointer_.press(w, at);
          }
        }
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
        // The window shown again, uncovered or resized may have lost its picture.
        force_present_ = true;
        presence_.on_window_event(e.window.event);
        break;
      default:
        break;
    }
  }
  // Window events are gathered during the loop and turned into app events once the queue is empty,
  // after the input of the same batch has been handled.
  for (const AppEvent event : presence_.settle()) tell(event);
}

// Paints the 3D view into painter_ and fingerprints all that would be shown, without drawing to
// the window. Output size and the presence of a camera go in first, so a resize or a camera
// switched on or off changes the value.
std::uint64_t WindowedSession::compose() {
  int ow = 0, oh = 0;
  window_->output_size(ow, oh);
  box_ = Letterbox::fit(ow, oh);
  const World& w = inner_->world();
  const Camera* camera = drawn_camera(w);
  FrameFingerprint f;
  f.add_all(ow, oh, camera != nullptr);
  if (camera) {
    // A shake moves the view, zoomed in just enough that no edge shows; the
    // player who asked for reduced motion sees it still.
    const Presentation* presentation = w.find_service<Presentation>();
    const bool still = presentation && presentation->reduced_motion;
    const glm::vec2 shake = still ? glm::vec2(0.0f) : BurstDrawer::shake(w) * box_.scale;
    // The zoom adds the larger shake on both sides. With a box 1000 high and a shake of 10 it is
    // 1.02: the view is 1020 high, and shifted by 10 either way it still covers the box from top
    // to bottom.
    const float zoom = 1.0f + 2.0f * std::max(std::abs(shake.x), std::abs(shake.y)) / box_.h;
    const float vw = box_.w * zoom, vh = box_.h * zoom;
    painter_.paint(
        w, *camera,
        {box_.x - (vw - box_.w) * 0.5f + shake.x, box_.y - (vh - box_.h) * 0.5f + shake.y, vw, vh});
    // The backdrop is filled by draw() and is not part of the painted scene, so its colour has to
    // be added here or a change of it alone would go unnoticed.
    f.add_all(camera->background.r, camera->background.g, camera->background.b);
  }
  sprites_.set_fingerprint(&f);
  text_.set_fingerprint(&f);
  ads_overlay_.set_fingerprint(&f);
  draw_layers(camera, &f);
  // The drawers were pointed at a local variable. They must be cleared before returning, both
  // because it goes out of scope and because the next real pass has to draw instead of adding to a
  // fingerprint.
  sprites_.set_fingerprint(nullptr);
  text_.set_fingerprint(nullptr);
  ads_overlay_.set_fingerprint(nullptr);
  return f.value();
}

// Layers go from back to front: scene, bursts in the scene, UI, bursts over the UI, ads. Both
// passes share this one path, so a layer added here must add to the fingerprint too, or its
// changes will not reach the screen.
void WindowedSession::draw_layers(const Camera* camera, FrameFingerprint* dry) {
  const World& w = inner_->world();
  if (camera) {
    if (dry) {
      SceneDrawer::fingerprint(painter_, *dry);
    } else if (!draw_smoothed(*camera)) {
      scene_drawer_.draw(painter_);
    }
    burst_drawer_.draw_in_scene(w, painter_, box_);
  }
  ui_drawer_.draw(w, box_, pointer_);
  burst_drawer_.draw_on_ui(w, box_);
  ads_overlay_.draw(w, box_);
}

// Used by both draw() and draw_smoothed(), so that the backdrop, the clip and the smoothed copy
// agree on the same rounded edges.
SDL_Rect WindowedSession::picture_pixels() const {
  return {static_cast<int>(std::lround(box_.x)), static_cast<int>(std::lround(box_.y)),
          static_cast<int>(std::lround(box_.w)), static_cast<int>(std::lround(box_.h))};
}

// Drawn at kScale times the output's size with the render scale doing the sums, so that the
// painter's picture stays in output pixels; scaled back down with linear filtering, which at
// exactly half the size makes each pixel the mean of its 2x2 samples.
bool WindowedSession::draw_smoothed(const Camera& camera) {
  constexpr int kScale = 2;
  // With kShowcase the camera decides, frame by frame; returning false tells draw_layers() to draw
  // the scene directly.
  if (smoothing_ == Smoothing::kOff || (smoothing_ == Smoothing::kShowcase && !camera.showcase)) {
    return false;
  }
  SDL_Renderer* r = window_->renderer();
  int ow = 0, oh = 0;
  window_->output_size(ow, oh);
  // The texture is kept between frames and made anew when the output size changes: a 1280x720
  // output needs 2560x1440.
  if (!smooth_target_ || smooth_w_ != ow * kScale || smooth_h_ != oh * kScale) {
    smooth_target_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           ow * kScale, oh * kScale));
    smooth_w_ = ow * kScale;
    smooth_h_ = oh * kScale;
    if (!smooth_target_) {
      log_.warning(std::string("window: no texture to smooth the view in (") + SDL_GetError() +
                   "); edges are drawn unsmoothed");
      // Turned off for good, so a failing renderer is not asked again, nor the warning logged, on
      // every frame.
      smoothing_ = Smoothing::kOff;
      return false;
    }
    SDL_SetTextureScaleMode(smooth_target_.get(), SDL_ScaleModeLinear);
  }
  const SDL_Rect picture = picture_pixels();
  const Color& bg = camera.background;
  SDL_SetRenderTarget(r, smooth_target_.get());
  // Set after the target is switched, so that it applies to the texture. Clip and fill rectangles
  // are scaled too, so `picture` can be used unchanged in output pixels.
  SDL_RenderSetScale(r, static_cast<float>(kScale), static_cast<float>(kScale));
  SDL_RenderSetClipRect(r, &picture);
  SDL_SetRenderDrawColor(r, to_byte(bg.r), to_byte(bg.g), to_byte(bg.b), 255);
  // Only the picture's area is filled. What the texture holds outside it is stale, but is never
  // copied.
  SDL_RenderFillRect(r, &picture);
  scene_drawer_.draw(painter_);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_RenderSetScale(r, 1.0f, 1.0f);
  SDL_SetRenderTarget(r, nullptr);
  // Source rectangles count the texture's own pixels, so they are doubled by hand: a picture at x
  // 160 and 960 wide is read from x 320, 1920 wide.
  const SDL_Rect from{picture.x * kScale, picture.y * kScale, picture.w * kScale,
                      picture.h * kScale};
  // Sets the window's clip to the picture again, which the layers drawn after the scene also
  // depend on.
  SDL_RenderSetClipRect(r, &picture);
  SDL_RenderCopy(r, smooth_target_.get(), &from, &picture);
  return true;
}

// Expects compose() to have run for the same world state, as it draws from its box_ and painter_.
void WindowedSession::draw() {
  SDL_Renderer* r = window_->renderer();
  int ow = 0, oh = 0;
  window_->output_size(ow, oh);

  const SDL_Rect picture = picture_pixels();
  const Camera* camera = drawn_camera(inner_->world());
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
    // SDL_RenderClear ignores the clip rectangle and would paint over the bars, so here the
    // backdrop is a filled rectangle.
    SDL_RenderFillRect(r, &picture);
  } else {
    SDL_RenderClear(r);
  }
  draw_layers(camera, nullptr);
  SDL_RenderSetClipRect(r, nullptr);
  text_.end_frame();
}

void WindowedSession::frame(Ticks real_dt) {
  const Uint64 t0 = SDL_GetPerformanceCounter();
  const int scene = inner_->world().scene_index();  // the frame counts for the scene it began in
  // Compared after the step, so a load is noticed whether an input event or the game's own step
  // caused it.
  const std::uint64_t loads = inner_->world().scene_loads();
  pump_events();
  inner_->frame(real_dt);
  if (audio_) audio_->mirror(inner_->world());
  rumble_on_vibration();
  const Uint64 t1 = SDL_GetPerformanceCounter();
  const double ms = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  bool present = false;
  std::uint64_t print = presented_;
  if (inner_->world().scene_loads() != loads) {
    // The frame that loaded a scene has had its share: the picture before stays.
    hold_until_ =
        t1 + static_cast<Uint64>(kHoldSeconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    // Makes the next frame that loads nothing ask for the new scene's sprites.
    scene_art_asked_ = false;
  } else {
    if (!scene_art_asked_) {
      // Every sprite the scene names, for its panels to come (its first picture's go first),
      // and none of the scene before's: a level's sprites and the menu's are not held together.
      std::vector<std::string> names = sprite_names(inner_->world());
      std::vector<std::string> kept = names;
      kept.insert(kept.end(), kShellSprites.begin(), kShellSprites.end());
      // Sprites of the old scene are let go before new ones are asked for. The shell's own are in
      // the kept list, since every scene uses them.
      sprites_.keep_only(kept);
      sprites_.prepare(names);
      sprites_.prepare(kShellSprites);
      scene_art_asked_ = true;
    }
    sprites_.take_made();
    // A frame left undrawn costs its step only; a window event that may have
    // taken the picture away (force_present_) is drawn for at once.
    if (!force_present_ && ++undrawn_ < draw_every_) {
      // With draw_every_ at 3, undrawn_ reaches 1 and 2 on frames that end here, and the third
      // goes on to compose. A forced present skips the count.
      last_frame_ = {.step = static_cast<double>(t1 - t0) * ms, .presented = false};
      if (stats_) stats_->add(scene, last_frame_);
      if (!audio_) audio_.emplace(log_);
      return;
    }
    undrawn_ = 0;
    // A still screen costs the fingerprint only: nothing is drawn nor presented.
    print = compose();
    const std::vector<std::string> missing = sprites_.take_missing();
    // While time remains, a picture lacking sprites is not shown: `present` stays false and the
    // missing ones are asked for again. Once the deadline passes the picture is shown without
    // them.
    if (!missing.empty() && t1 < hold_until_) {
      sprites_.prepare(missing, true);
    } else {
      // Ends the wait after the first accepted picture. No counter value is below 0, so sprites
      // missing later in the scene do not hold a frame back.
      hold_until_ = 0;
      present = force_present_ || print != presented_;
      if (present) draw();
    }
  }
  const Uint64 t2 = SDL_GetPerformanceCounter();
  if (present) {
    SDL_RenderPresent(window_->renderer());
    // Recorded only for pictures really presented; noting a held one would make the same picture
    // look unchanged later and never appear.
    presented_ = print;
    force_present_ = false;
  }
  const Uint64 t3 = SDL_GetPerformanceCounter();
  last_frame_ = {static_cast<double>(t1 - t0) * ms,       static_cast<double>(t2 - t1) * ms,
                 static_cast<double>(t3 - t2) * ms,       present,
                 present ? scene_drawer_.triangles() : 0, present ? scene_drawer_.calls() : 0};
  if (stats_) stats_->add(scene, last_frame_);
  // Comes after the present so that opening the sound device cannot delay the first picture.
  // Mirroring therefore starts with the next frame.
  if (!audio_) audio_.emplace(log_);
}

void WindowedSession::draw_every(int frames) {
  assert(frames >= 1 && "the runner refuses fewer");
  draw_every_ = frames;
  // Starts a fresh count, so the new interval does not inherit frames from the old one.
  undrawn_ = 0;
}

// Draws the current state whether or not it changed. Pixels are read before presenting, because
// the back buffer's content is undefined afterwards.
bool WindowedSession::save_screenshot(const std::filesystem::path& file) {
  presented_ = compose();
  draw();
  int w = 0, h = 0;
  window_->output_size(w, h);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  const bool read = w > 0 && h > 0 &&
                    SDL_RenderReadPixels(window_->renderer(), nullptr, SDL_PIXELFORMAT_RGB24,
                                         rgb.data(), w * 3) == 0;
  // Fetched at once, since the present below may replace SDL's error text.
  const std::string why = read ? std::string() : SDL_GetError();
  // Done even when reading failed: presented_ already names this picture as the one on screen.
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

// Tells whether a click at the element's centre would land on it. `why` is filled in only when the
// answer is false.
bool WindowedSession::pointer_reaches(const Object& element, std::string& why) {
  const Uint32 flags = SDL_GetWindowFlags(window_->sdl());
  if (!(flags & SDL_WINDOW_SHOWN) || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
    why = "the window is not shown";
    return false;
  }
  const Rect* rect = element.get_component<Rect>();
  if (!rect) {
    why = element.path() + " has no Rect";
    return false;
  }
  const ScreenRect r = rect->screen_rect();
  const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  World& w = inner_->world();
  // Checked before the UI, in the same order as a mouse press, where the ads screen takes its
  // share first.
  if (ads_click_at(AdsOverlay::layout(w), centre) != AdsClick::kNone) {
    why = "under the ads SDKs' screen";
    return false;
  }
  // The control a press there reaches is found as a click finds it.
  const UiHit hit = hit_test(w, centre);
  const Object* reached = hit.button    ? &hit.button->owner()
                          : hit.slider  ? &hit.slider->owner()
                          : hit.element ? hit.element
                                        : nullptr;
  // Must be the very same object: a child control lying over the centre counts as covering its
  // parent.
  if (reached != &element) {
    why = reached ? "under " + reached->path() : "no control under its centre";
    return false;
  }
  return true;
}

}  // namespace lp
