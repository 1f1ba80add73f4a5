/*
 * Runs the main menu by switching panels on and off in answer to button clicks. start() publishes
 * the instance, sets the sliders from the store and opens on either the engine-start meter or the
 * menu panel; update() then passes the slider values to the audio sources. Mode1() or Mode2() sets
 * ModeNum, which LevelSelection() needs to check the level and loading_sequence() to pick the
 * scene. The meter ends in the menu panel either by running out or through SkipIntro().
 */
#include "frontend/main_menu_controller.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "ads/ads_controller.h"
#include "ads/banner_slots.h"
#include "core/class_ref.h"
#include "core/data_processor.h"
#include "core/player_settings.h"
#include "core/scene_index.h"
#include "core/store_keys.h"
#include "core/volume_settings.h"
#include "platform/device/external_links.h"
#include "platform/device/quit_request.h"
#include "platform/engine/world.h"
#include "platform/media/tween.h"
#include "platform/store/store.h"

namespace lplate {

// Filled by start(). As a shared pointer it keeps the object in memory for as long as it is held.
std::shared_ptr<MainMenuController> MainMenuController::Intance;

namespace {

// Parking levels; the traffic school's come with the scene (lessonCount).
constexpr int kModeOneLevels = 10;

lp::Tween& tween_on(const lp::ObjectRef& object, std::string_view field) {
  lp::Tween* t = object->get_component<lp::Tween>();
  if (!t) lp::raise_fault(std::string(field) + " " + object->path() + " has no Tween");
  return *t;
}

// "level1" to "level10" give 1 to 10; anything else 0. `name` is already
// trimmed and lower-cased.
int level_number(std::string_view name) {
  // Built once, on the first call. Whole names are compared, so "level10" is not taken for
  // "level1", and "level01" gives 0.
  static const auto kNames = [] {
    std::array<std::string, 10> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "level" + std::to_string(i + 1);
    return names;
  }();
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (name == kNames[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string trimmed_lower(std::string_view s) {
  // The cast matters: isspace and tolower are undefined for negative values, which a plain char
  // can hold.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  std::string out(s.substr(b, e - b));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The quoted names are what scene data and button clicks bind to, so they must keep their spelling
// even when a member is renamed.
void MainMenuController::describe(lp::ClassBuilder<MainMenuController>& c) {
  c.instance(&MainMenuController::Intance);
  c.field("MenuPanel", &MainMenuController::MenuPanel);
  c.field("PlayerSelectionPanel", &MainMenuController::PlayerSelectionPanel);
  c.field("ModePanel", &MainMenuController::ModePanel);
  c.field("CharacterPanel", &MainMenuController::CharacterPanel);
  c.field("LevelPanel", &MainMenuController::LevelPanel);
  c.field("LevelPanel2", &MainMenuController::LevelPanel2);
  c.field("ExitPanel", &MainMenuController::ExitPanel);
  c.field("SettingPanel", &MainMenuController::SettingPanel);
  c.field("LoadingPanel", &MainMenuController::LoadingPanel);
  c.field("leveslNo", &MainMenuController::leveslNo);
  c.field("Music", &MainMenuController::Music);
  c.field("SFX", &MainMenuController::SFX);
  c.field("MusicAudio", &MainMenuController::MusicAudio);
  c.field("playerselection", &MainMenuController::playerselection);
  c.field("sfxAudio", &MainMenuController::sfxAudio);
  c.field("CarUnlock", &MainMenuController::CarUnlock);
  c.field("Scenes", &MainMenuController::Scenes);
  c.field("ModeNum", &MainMenuController::ModeNum);
  c.field("Grage", &MainMenuController::Grage);
  c.field("Needle", &MainMenuController::Needle);
  c.field("Arrow", &MainMenuController::Arrow);
  c.field("StartBtn", &MainMenuController::StartBtn);
  c.field("GreenBtn", &MainMenuController::GreenBtn);
  c.field("Meeter", &MainMenuController::Meeter);
  c.field("MeterText", &MainMenuController::MeterText);
  c.field("lessonCount", &MainMenuController::lessonCount);
  c.field("rateUsUrl", &MainMenuController::rateUsUrl);
  c.field("moreGamesUrl", &MainMenuController::moreGamesUrl);
  c.field("privacyUrl", &MainMenuController::privacyUrl);
  c.field("thisGameUrl", &MainMenuController::thisGameUrl);
  c.op("Play", &MainMenuController::Play);
  c.op("Exit", &MainMenuController::Exit);
  c.op("RateUs", &MainMenuController::RateUs);
  c.op("MoreGames", &MainMenuController::MoreGames);
  c.op("Privacy", &MainMenuController::Privacy);
  c.op("PrivacyOptions", &MainMenuController::PrivacyOptions);
  c.op("MmAD1", &MainMenuController::MmAD1);
  c.op("Setting", &MainMenuController::Setting);
  c.op("No", &MainMenuController::No);
  c.op("Yes", &MainMenuController::Yes);
  c.op("save", &MainMenuController::save);
  c.op("PlayerBack", &MainMenuController::PlayerBack);
  c.op("SelectButton", &MainMenuController::SelectButton);
  c.op("Mode1", &MainMenuController::Mode1);
  c.op("Mode2", &MainMenuController::Mode2);
  c.op("ModeBack", &MainMenuController::ModeBack);
  c.op("LevelBack", &MainMenuController::LevelBack);
  c.op("LevelSelection", &MainMenuController::LevelSelection);
  c.op("startEngine", &MainMenuController::startEngine);
  c.op("SkipIntro", &MainMenuController::SkipIntro);
}

// Needs a menu to have started before, since start() is what fills Intance.
MainMenuController& MainMenuController::carry_over() {
  return class_ref(Intance, "MainMenuController.Intance", /*alive=*/false);
}

// Falls back to the last value copied by start() or apply_volumes() when the slider is gone. A
// slider last seen at 0.3 still gives 0.3.
float MainMenuController::music_volume() const {
  const lp::Slider* s = Music.get();
  return s ? s->value : music_volume_;
}

float MainMenuController::sfx_volume() const {
  const lp::Slider* s = SFX.get();
  return s ? s->value : sfx_volume_;
}

// Gives kUnsavedVolume for an absent key and for a stored NaN or infinity. A finite value is
// returned as it is, with no range check here.
float MainMenuController::starting_volume(std::string_view key) const {
  const lp::Store& store = world().service<lp::Store>();
  if (!store.has_key(key)) return kUnsavedVolume;
  const float v = store.get_float(key);
  if (!std::isfinite(v)) {
    log().warning("MainMenuController: stored " + std::string(key) +
                  " is not a number; the slider starts at 0.5");
    return kUnsavedVolume;
  }
  return v;
}

void MainMenuController::start() {
  world().set_target_frame_rate(0);
  Intance = shared_self(*this);

  Music->set_value(starting_volume(kMusicVolume.key));
  // Read back from the slider, not from the store, so the audio sources get the value the slider
  // actually holds.
  music_volume_ = Music->value;
  MusicAudio->set_volume(Music->value);
  playerselection->set_volume(Music->value);

  SFX->set_value(starting_volume(kSfxVolume.key));
  sfx_volume_ = SFX->value;
  CarUnlock->set_volume(SFX->value);

  Scenes->set_active(true);

  DataProcessor& data = class_ref(DataProcessor::Instance, "DataProcessor.Instance");
  // FirstRun is false until a menu has started once. The first start shows the meter and sets the
  // flag; later starts that find it set go straight to the menu panel.
  if (data.FirstRun) {
    Meeter->set_active(false);
    MenuPanel->set_active(true);
  } else {
    Meeter->set_active(true);
    data.FirstRun = true;
  }

  ads().ShowBannerAd_Admob(kTopBanner);
  ads().ShowBannerAd_Admob(kBottomBanner);
}

void MainMenuController::update() {
  apply_volumes();
}

// Runs on every update, so a slider being dragged is heard at once, before save() stores anything.
// The copies kept here serve music_volume() and sfx_volume() once the sliders are gone.
void MainMenuController::apply_volumes() {
  const float music = Music->value;
  const float sfx = SFX->value;
  music_volume_ = music;
  sfx_volume_ = sfx;
  MusicAudio->set_volume(music);
  playerselection->set_volume(music);
  sfxAudio->set_volume(sfx);
  CarUnlock->set_volume(sfx);
}

void MainMenuController::click() {
  sfxAudio->Play();
}

void MainMenuController::open_link(const std::string& url) {
  world().service<lp::ExternalLinks>().open(url);
}

void MainMenuController::Play() {
  click();
  MenuPanel->set_active(false);
  PlayerSelectionPanel->set_active(true);
  Grage->set_active(true);
  ads().ShowInterstitialAd_Admob();
}

// Exit() shows the kMrecBanner slot and No() hides it again; Setting() and save() pair up in the
// same way. Another way out of these panels would have to hide it too.
void MainMenuController::Exit() {
  click();
  MenuPanel->set_active(false);
  ExitPanel->set_active(true);
  ads().ShowBannerAd_Admob(kMrecBanner);
}

void MainMenuController::No() {
  click();
  ExitPanel->set_active(false);
  MenuPanel->set_active(true);
  ads().HideBannerAd_Admob(kMrecBanner);
}

void MainMenuController::Yes() {
  click();
  // Only asks for the quit; the panels stay as they are.
  world().service<lp::QuitRequest>().request();
}

void MainMenuController::Setting() {
  click();
  MenuPanel->set_active(false);
  SettingPanel->set_active(true);
  ads().ShowBannerAd_Admob(kMrecBanner);
}

void MainMenuController::save() {
  SettingPanel->set_active(false);
  MenuPanel->set_active(true);
  click();
  // The one place in this class that stores the volumes. Until then slider changes are audible but
  // not kept.
  save_volumes(world().service<lp::Store>(), Music->value, SFX->value);
  ads().HideBannerAd_Admob(kMrecBanner);
}

void MainMenuController::PlayerBack() {
  click();
  PlayerSelectionPanel->set_active(false);
  MenuPanel->set_active(true);
}

void MainMenuController::SelectButton() {
  click();
  PlayerSelectionPanel->set_active(false);
  CharacterPanel->set_active(true);
  Grage->set_active(false);
  ads().ShowInterstitialAd_Admob();
}

void MainMenuController::Mode1() {
  click();
  // Set before a level can be picked: 0 selects the parking levels and scene, any other value the
  // traffic school's.
  ModeNum = 0;
  LevelPanel->set_active(true);
  ModePanel->set_active(false);
}

void MainMenuController::Mode2() {
  click();
  ModeNum = 1;
  ModePanel->set_active(false);
  LevelPanel2->set_active(true);
}

void MainMenuController::ModeBack() {
  Grage->set_active(true);
  click();
  ModePanel->set_active(false);
  CharacterPanel->set_active(true);
}

void MainMenuController::LevelBack() {
  click();
  LevelPanel->set_active(false);
  ModePanel->set_active(true);
}

void MainMenuController::RateUs() {
  click();
  open_link(rateUsUrl);
}

void MainMenuController::MoreGames() {
  click();
  open_link(moreGamesUrl);
}

void MainMenuController::Privacy() {
  click();
  open_link(privacyUrl);
}

void MainMenuController::PrivacyOptions() {
  click();
  ads().ShowPrivacyOptionsForm();
}

void MainMenuController::MmAD1() {
  click();
  open_link(thisGameUrl);
}

// The name is matched without regard to case or outer blanks. With ModeNum 1 and a lessonCount of
// 5, " Level7 " becomes 7, exceeds 5 and is logged, leaving leveslNo unchanged; " Level3 " sets it
// to 3 and starts loading.
void MainMenuController::LevelSelection(const std::string& str) {
  click();
  const int level = level_number(trimmed_lower(str));
  // An unknown name still plays the click, but loads nothing and logs nothing.
  if (level == 0) return;
  // A number past the chosen mode's levels would load its scene with no level in it.
  const int levels = ModeNum != 0 ? lessonCount : kModeOneLevels;
  if (level > levels) {
    log().warning("MainMenuController.LevelSelection: level " + std::to_string(level) +
                  " is not one of the mode's " + std::to_string(levels) + " levels; nothing loads");
    return;
  }
  leveslNo = level;
  start_sequence(loading_sequence(), "Loading");
}

// ModeNum is read once, before the wait, so the branch taken settles both delay and scene. The
// wait leaves the loading panel time to finish its count, because load_scene() replaces the menu.
lp::Sequence MainMenuController::loading_sequence() {
  if (ModeNum != 0) {
    log().info(std::to_string(leveslNo));
    LevelPanel2->set_active(false);
    LoadingPanel->set_active(true);
    ads().ShowInterstitialAd_Admob();
    co_await lp::Wait{kModeTwoLoadDelay};
    world().load_scene(kModeTwoScene);
  } else {
    LevelPanel->set_active(false);
    LoadingPanel->set_active(true);
    ads().ShowInterstitialAd_Admob();
    co_await lp::Wait{kModeOneLoadDelay};
    world().load_scene(kModeOneScene);
  }
}

void MainMenuController::startEngine() {
  // A second press while the meter runs would start a second count on the
  // same reading, up to 480.
  if (sequence_running("Meter")) return;
  tween_on(Needle, "Needle").Play();
  StartBtn->sprite = GreenBtn;
  // The arrow's tween pauses once the needle's starts.
  tween_on(Arrow, "Arrow").Pause();
  start_sequence(meter_sequence(), "Meter");
}

void MainMenuController::SkipIntro() {
  // Skipping needs a meter already running and an intro completed before. Ahead of the start
  // button's press, or during a first count, the call does nothing.
  if (!sequence_running("Meter") || world().service<lp::Store>().get_int(kIntroSeenKey) != 1) {
    return;
  }
  // Stopped first, so that the sequence cannot add to Speed after the final reading is set below.
  stop_sequence("Meter");
  // The reading that a full count from zero ends on, whatever step the skip came at.
  Speed = kMeterSteps * kMeterStep;
  MeterText->text = std::to_string(Speed);
  MenuPanel->set_active(true);
  Meeter->set_active(false);
}

// Waits one interval before each step and none after the last, so the count takes kMeterSteps
// intervals; kMeterHold then keeps the final reading on screen. Three steps, for example, would
// take three intervals.
lp::Sequence MainMenuController::meter_sequence() {
  co_await lp::Wait{kMeterInterval};
  for (int step = 1; step <= kMeterSteps; ++step) {
    Speed += kMeterStep;
    MeterText->text = std::to_string(Speed);
    if (step < kMeterSteps) co_await lp::Wait{kMeterInterval};
  }
  log().info("Its work");
  // Stored when the count completes, before the hold. SkipIntro() can therefore cut short the hold
  // even on a first run, as the sequence is still running and the key already reads 1.
  world().service<lp::Store>().set_int(kIntroSeenKey, 1);
  co_await lp::Wait{kMeterHold};
  MenuPanel->set_active(true);
  Meeter->set_active(false);
}

}  // namespace lplate
