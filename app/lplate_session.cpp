/*
 * Builds one game and runs it frame by frame. The constructor registers the classes, opens the
 * store, fills the world with services and loads the splash scene; after that frame() steps the
 * world, with the level recorder, if there is one, called on either side. The parts meet through
 * the world, where each looks up the services it needs by type. Settings, the back key and app
 * events come in between frames and are passed to whichever part answers for them. The factory at
 * the end wraps each session in a GameWithPlayback.
 */
#include "app/lplate_session.h"

#include <cstdlib>
#include <vector>

#include "ads/ads_classes.h"
#include "analytics/analytics_classes.h"
#include "app/game_with_playback.h"
#include "app/level_recording.h"
#include "core/core_classes.h"
#include "core/player_settings.h"
#include "core/scene_index.h"
#include "frontend/access_panel.h"
#include "frontend/frontend_classes.h"
#include "frontend/main_menu_controller.h"
#include "frontend/menu_carry_over.h"
#include "levels/shared/back_key.h"
#include "levels/shared/level_keys.h"
#include "levels/shared/levels_classes.h"
#include "levels/shared/player_car.h"
#include "levels/shared/results_journal.h"
#include "platform/device/device.h"
#include "platform/device/device_classes.h"
#include "platform/device/device_settings.h"
#include "platform/device/external_links.h"
#include "platform/device/quit_request.h"
#include "platform/engine/scene_file.h"
#include "platform/input/input_map.h"
#include "platform/input/key_hint.h"
#include "platform/media/media_classes.h"
#include "platform/media/presentation.h"
#include "platform/physics/physics_scene.h"
#include "platform/sdk/ads/ads_sdk.h"
#include "platform/sdk/ads/mobile_ads.h"
#include "platform/sdk/analytics/analytics_sdks.h"
#include "platform/sdk/consent/consent_sdk.h"
#include "platform/store/store.h"
#include "platform/ui/ui_scale.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/driving.h"

#ifndef LPLATE_SOURCE_ASSETS
#define LPLATE_SOURCE_ASSETS "assets"
#endif

namespace lplate {

// The first match wins: LPLATE_ASSETS, assets beside the executable, the installed directory, then
// the path built in. The variable is taken as it stands, with no look for a scenes directory, and
// counts as unset when empty. For /usr/bin/lplate the installed path comes to
// /usr/share/lplate/assets.
std::filesystem::path assets_dir() {
  if (const char* env = std::getenv("LPLATE_ASSETS"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::exists(exe.parent_path() / "assets" / "scenes", ec)) {
    return exe.parent_path() / "assets";
  }
  // Installed: <prefix>/bin/lplate and <prefix>/share/lplate/assets.
  const auto installed =
      (exe.parent_path() / ".." / "share" / "lplate" / "assets").lexically_normal();
  if (!ec && std::filesystem::exists(installed / "scenes", ec)) return installed;
  return LPLATE_SOURCE_ASSETS;
}

LplateSession::LplateSession(const lp::SessionConfig& config, lp::Log& log,
                             std::shared_ptr<lp::Store> store,
                             const std::function<void(lp::Registry&)>& more_classes, bool record)
    : log_(log), store_(std::move(store)) {
  lp::register_ui(registry_);
  lp::register_media(registry_);
  lp::register_physics(registry_);
  lp::register_vehicle(registry_);
  lp::register_input(registry_);
  lp::register_device(registry_);
  register_core(registry_);
  register_frontend(registry_);
  register_levels(registry_);
  register_ads(registry_);
  register_analytics(registry_);
  if (more_classes) more_classes(registry_);

  // A store handed in is used as it is; without one the session opens its own in the data
  // directory. This comes before the services, since the driving set-up below already reads it.
  if (!store_) store_ = lp::Store::open(config.data_dir, log_);
  world_ = std::make_unique<lp::World>(registry_, log_);
  world_->add_service(store_);
  // With no data directory the journal gets an empty path; joining the file name to an empty one
  // would name a file in the working directory.
  world_->add_service(std::make_shared<ResultsJournal>(
      config.data_dir.empty() ? std::filesystem::path()
                              : config.data_dir / ResultsJournal::kFileName,
      log_));
  // Links open in the desktop's browser only when the shell asks for it
  // (kDeviceLinks "open"); headless and scripted runs record them.
  const auto links = config.settings.find(std::string(lp::kDeviceLinks.key));
  // Any value but "open", or no value, records the links.
  world_->add_service(std::make_shared<lp::ExternalLinks>(
      log_, links != config.settings.end() && links->second == "open"
                ? lp::ExternalLinks::Mode::kOpen
                : lp::ExternalLinks::Mode::kRecord));
  world_->add_service(std::make_shared<lp::QuitRequest>());
  world_->add_service<CarryOver>(std::make_shared<MenuCarryOver>());
  lp::install_physics(*world_);
  lp::install_driving(*world_).set_hold_free(switch_on(*store_, kHoldFree));
  // The player's bindings, kept beside the progress store.
  lp::InputMap& input = lp::install_input_map(*world_, config.data_dir / lp::kBindingsFile, log_);
  // This callback and those below hold a bare pointer to the world, so they may run only while
  // world_ stands.
  input.set_game_handler(
      [w = world_.get()](lp::InputAction action) { press_level_key(*w, action); });
  auto device = std::make_shared<lp::Device>();
  // A set device clock runs on with the game's real time, however fast the run goes.
  device->clock().set_real_clock([w = world_.get()] { return w->time().realtime(); });
  // The clock has its time source before the settings reach it. Keys the device does not own are
  // passed over here; the analytics, ads and consent set-ups below get the whole map themselves.
  for (const auto& [key, value] : config.settings) {
    if (lp::Device::owns_setting(key)) device->apply_setting(key, value, log_);
  }
  world_->add_service(device);
  world_->add_service(std::make_shared<lp::Presentation>());
  auto ui_scale = std::make_shared<lp::UiScale>();
  // The UI keeps clear of the banners on screen, as it is laid out for each screen.
  ui_scale->keep_clear = [w = world_.get()](const lp::ScreenRect& screen) {
    // Looked up at each call, not captured, because the ads are installed only further down; until
    // then no area is kept clear.
    const auto* ads = w->find_service<lp::MobileAds>();
    return ads ? lp::banner_rects(ads->screen(), screen) : std::vector<lp::ScreenRect>{};
  };
  world_->add_service(ui_scale);
  apply_presentation_settings(*world_);
  lp::install_analytics(*world_, config.settings, config.data_dir);
  lp::install_ads_sdk(*world_, config.settings);
  lp::install_consent_sdk(*world_, config.settings, config.data_dir);

  std::vector<std::filesystem::path> files;
  const auto scenes = assets_dir() / "scenes";
  for (auto name : kSceneFiles) files.push_back(scenes / name);
  world_->set_scene_builder(lp::scene_file_builder(std::move(files)));
  // The shelf is shared by the recorder, which saves to it, and the world, where GameWithPlayback
  // looks for a level's best run. Without recording there is neither.
  if (record) {
    auto shelf = std::make_shared<lp::ReplayShelf>(config.data_dir / "replays", log_);
    world_->add_service(shelf);
    recording_ = std::make_unique<LevelRecording>(*world_, std::move(shelf));
  }
  // Loaded last, so that the scene's objects find the services above in place when they are built.
  world_->load_scene_now(kSplashScene);
}

LplateSession::~LplateSession() {
  // The app ends (quit, or the platform closes it): a level still open is left.
  leave_open_level(*world_);
  recording_.reset();  // keeps a level still running, while its world stands
  world_.reset();
  // Class-wide references such as MainMenuController::Intance outlive the world, so they are
  // cleared once it is gone; otherwise a later session in this process would start with references
  // to this one's objects.
  registry_.reset_class_refs();
}

// The recorder gets the frame's time before the step and reads the level's state after it, so a
// level that ends within the step is closed in the same frame.
void LplateSession::frame(lp::Ticks real_dt) {
  if (recording_) recording_->before_frame(real_dt);
  world_->step_frame(real_dt);
  if (recording_) recording_->after_frame();
}

// Also null for a session made without recording.
const lp::Replay* LplateSession::last_run() const {
  return recording_ ? recording_->last_run() : nullptr;
}

// False for a scene that failed to load as well as for a quit; quit_requested() tells the two
// apart.
bool LplateSession::running() const {
  return !world_->scene_failed() && !quit_requested();
}

bool LplateSession::quit_requested() const {
  const auto* quit = world_->find_service<lp::QuitRequest>();
  return quit && quit->requested();
}

// The first owner that claims the key takes it, and the later ones are not asked. An unknown key
// only logs a warning and changes nothing.
void LplateSession::apply_setting(const std::string& key, const std::string& value) {
  if (lp::Device::owns_setting(key)) {
    world_->service<lp::Device>().apply_setting(key, value, log_);
    return;
  }
  if (lp::is_analytics_setting(key)) {
    lp::apply_analytics_setting(*world_, key, value);
    return;
  }
  if (lp::is_ads_setting(key)) {
    lp::apply_ads_setting(*world_, key, value);
    return;
  }
  if (lp::is_consent_setting(key)) {
    lp::apply_consent_setting(*world_, key, value);
    return;
  }
  log_.warning("setting " + key + " is not known to this build");
}

// "car" is the only name known here; other names give an empty reference.
lp::ObjectRef LplateSession::alias(const std::string& name) {
  if (name == "car") return player_car();
  return {};
}

// Returns whether the key did something. It is noted before it acts, so that the recorder hears of
// it while the level is still as the player saw it.
bool LplateSession::back() {
  if (recording_) recording_->note(lp::ReplayCall::Kind::kBack);
  if (press_back(*world_)) return true;
  // In the menu the key skips the intro's sweep, as a click on it does.
  const auto& menu = MainMenuController::Intance;
  // The reference is class-wide and may be empty or point to a menu already destroyed, hence the
  // checks before it is used.
  if (!menu || !menu->alive() || !menu->is_active_and_enabled()) return false;
  const lp::Object* intro = menu->Meeter.get();
  const bool sweeping = intro && intro->active_in_hierarchy();
  world_->guarded(*menu, "SkipIntro", [&] { menu->SkipIntro(); });
  // True only if the intro was showing before the call and is hidden after it. With the intro
  // already gone, SkipIntro still runs but the key counts as unused.
  return sweeping && !intro->active_in_hierarchy();
}

// Losing the focus counts as leaving, like going to the background. Other events are ignored, so
// nothing here resumes a level when the app comes back.
void LplateSession::app_event(lp::AppEvent event) {
  if (event == lp::AppEvent::kBackground || event == lp::AppEvent::kFocusLost) {
    if (recording_) recording_->note(lp::ReplayCall::Kind::kLeave);
    pause_on_leave(*world_);
  }
}

// The store is captured, so sessions made by one factory share it; if it is null, each opens its
// own. The session keeps a reference to the log, which must outlive it.
lp::SessionFactory lplate_session_factory(std::shared_ptr<lp::Store> store) {
  return
      [store](const lp::SessionConfig& config, lp::Log& log) -> std::unique_ptr<lp::GameSession> {
        return std::make_unique<GameWithPlayback>(
            std::make_unique<LplateSession>(config, log, store), log);
      };
}

}  // namespace lplate
