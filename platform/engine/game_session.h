// GameSession: one run of the game, as the desktop shell, the automation
// runner and the headless player drive it. The app builds sessions (it
// knows the game's classes and scenes); the platform only steps and
// inspects them.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/world.h"

namespace lp {

// What a session starts with. `settings` carries the device and simulated
// SDK settings a script gives before the game starts ("device.ram" = "512",
// "ads.init" = "fail", ...); each module reads its own keys.
struct SessionConfig {
  std::filesystem::path data_dir;
  std::map<std::string, std::string> settings;
};

// What the platform tells of the app's place before the player, beside the
// keys. A phone knows only the background; a desktop window also loses the
// keyboard focus to another window while it stays on screen.
enum class AppEvent {
  kBackground,   // the app left the screen: a phone's home button; the window minimised or hidden
  kForeground,   // and came back
  kFocusLost,    // another window took the focus; the app stays in the foreground
  kFocusGained,  // the window has the focus again
};

class GameSession {
 public:
  virtual ~GameSession() = default;

  virtual World& world() = 0;
  // Runs one frame of `real_dt` ticks (the headless clock passes exactly
  // 1/60 s); a windowed session also draws it.
  virtual void frame(Ticks real_dt) = 0;
  // False once the game cannot go on (a scene failed to load, the player quit).
  virtual bool running() const = 0;
  // True once the game asked to quit.
  virtual bool quit_requested() const = 0;
  // A setting changed while the game runs ("device.clock", "ads.fill.banner").
  virtual void apply_setting(const std::string& key, const std::string& value) = 0;
  // Names the game gives to objects the platform cannot know ("car").
  virtual ObjectRef alias(const std::string& name) = 0;
  // The platform's back key (Esc, a controller's Start: a phone's back
  // button) was pressed; what it means is the game's. True when the game
  // took it.
  virtual bool back() { return false; }
  // A key the shell gives no meaning of its own was pressed (SDL's name of it: "P", "1",
  // "."); what it means is the game's, as for back(). True when the game took it.
  virtual bool key(const std::string&) { return false; }
  // The app moved (AppEvent); what it means is the game's, as for back().
  // The SDKs have heard of a background or foreground already, as a phone's
  // tell them before the game; a change of focus they never hear of.
  virtual void app_event(AppEvent) {}
  // Draws the game as it stands now and saves the picture as a PNG file.
  // False when the session has no window, or the file cannot be written
  // (one error line in the log).
  virtual bool save_screenshot(const std::filesystem::path&) { return false; }
  // From now on a windowed session draws and presents one frame in `frames`
  // (1, the default: every frame); the others it steps and takes input for
  // only. A screenshot draws its own frame. Drawing and presenting are most
  // of a windowed frame's cost (software GL under the sanitizers: some 23 ms
  // of a frame's 24 in a traffic level). Nothing without a window.
  virtual void draw_every(int /*frames*/) {}
  // Whether a click at the centre of `element` (an object with a Rect) would
  // reach it as things stand: in a window, the window is shown and nothing
  // of the UI or of the SDKs' screen lies over that point. False with `why`
  // set otherwise. Without a window a tap goes straight to the element.
  virtual bool pointer_reaches(const Object&, std::string&) { return true; }
};

// Builds a session, loads scene 0 and runs its start steps. The log is the
// caller's and outlives the session, so a restarted game keeps one log.
using SessionFactory = std::function<std::unique_ptr<GameSession>(const SessionConfig&, Log&)>;

}  // namespace lp
