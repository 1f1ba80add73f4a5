#include "app/windowed_play.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "app/lplate_session.h"
#include "core/player_settings.h"
#include "platform/device/device_settings.h"
#include "platform/sdk/consent/consent_settings.h"
#include "platform/store/data_dir.h"
#include "platform/store/store.h"

namespace lplate {

namespace {

lp::WorldLook world_look(const lp::Store& store, lp::Log& log) {
  lp::WorldLook look;
  look.sky = switch_on(store, kLookSky);
  look.shadows = switch_on(store, kLookShadows);
  look.halos = switch_on(store, kLookHalos);
  look.ground = switch_on(store, kLookGrain);
  // The declaration's default while the key is absent, as for the switches above.
  const int fallback = std::stoi(std::string(kAntiAliasing.default_value));
  const int smoothing = store.get_int(kAntiAliasing.key, fallback);
  if (smoothing >= 0 && smoothing < lp::kSmoothingCount) {
    look.smoothing = static_cast<lp::Smoothing>(smoothing);
  } else {
    log.warning("settings: " + std::string(kAntiAliasing.key) + " " + std::to_string(smoothing) +
                " is none of " + std::string(kAntiAliasing.allowed) + "; the default holds");
    look.smoothing = static_cast<lp::Smoothing>(fallback);
  }
  return look;
}

}  // namespace

lp::WindowOptions window_options(const CommandLine& cl, const lp::Store* store, lp::Log* log) {
  lp::WindowOptions window;
  window.fullscreen = cl.fullscreen;
  if (store != nullptr && log != nullptr) window.look = world_look(*store, *log);
  if (cl.antialias >= 0) window.look.smoothing = static_cast<lp::Smoothing>(cl.antialias);
  if (cl.ground_grain) window.look.ground = true;
  if (cl.frame_times) {
    window.vsync = false;  // measure the work, not the display
    window.frame_stats = std::make_shared<lp::FrameStats>();
  }
  return window;
}

int windowed_play(const CommandLine& cl) {
  lp::Log log;
  // The window is the game's face; the terminal hears of warnings and
  // errors, or of everything with --verbose.
  log.add_sink(lp::stderr_sink(cl.verbose ? lp::LogLevel::kInfo : lp::LogLevel::kWarning));
  lp::SessionConfig config;
  config.data_dir =
      cl.data_dir.empty() ? lp::default_data_dir() : std::filesystem::path(cl.data_dir);
  // A player at a desktop means links open in the browser.
  config.settings[std::string(lp::kDeviceLinks.key)] = "open";
  // The player answers the consent form by hand, in the window.
  config.settings[std::string(lp::kConsentForm.key)] = "ask";
  // Opened here, before the window, whose look the player's settings give; the game plays on it.
  const std::shared_ptr<lp::Store> store = lp::Store::open(config.data_dir, log);
  lp::WindowOptions window = window_options(cl, store.get(), &log);
  // The window opens where the player left it, remembered beside the progress.
  window.place_file = config.data_dir / lp::kWindowPlaceFile;
  if (cl.bench_frames > 0) {
    return lp::bench_windowed(lplate_session_factory(store), config, log, window, cl.bench_frames,
                              std::cout);
  }
  const int status = lp::play_windowed(lplate_session_factory(store), config, log, window);
  if (window.frame_stats) window.frame_stats->print(std::cout);
  return status;
}

}  // namespace lplate
