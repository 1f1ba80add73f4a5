/*
 * Runs a parking level from scene start to result: it picks the floor layout, opens the pause,
 * fail and complete panels, and loads the next scene. The level number and the volumes come from
 * the menu's carry-over, so start and every update need a menu to have started in this run. Two
 * flags, fail and finishes, keep a result from being shown twice and a finished level from
 * failing. Panel changes go together with banner and interstitial requests to the ad facade, and
 * the car is reached through PlayerController's class-wide reference.
 */
#include "levels/game_manager.h"

#include <string>

#include "ads/ads_controller.h"
#include "core/class_ref.h"
#include "core/scene_index.h"
#include "core/unlock_rule.h"
#include "frontend/main_menu_controller.h"
#include "levels/player_controller.h"
#include "levels/r_spawn_car.h"
#include "levels/trigger_shape.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving.h"

namespace lplate {

namespace {

// Banner slots of the level scenes.
constexpr int kTopBanner = 0;
constexpr int kPanelBanner = 1;
constexpr int kSecondPanelBanner = 2;

// Bounds both the layout choice in start and the advance in Next.
constexpr int kLastLevel = 10;
constexpr int kCompletionCoins = 1000;
constexpr double kEngineWarmUp = 1.0;  // s from the engine button to the driving interface

lplate::AdsController& ads() {
  return class_ref(AdsController::Instance, "AdsController.Instance");
}

}  // namespace

std::shared_ptr<GameManager> GameManager::Intance;

// Lookup by name matches these strings, so changing one breaks its users without a compile error.
// finishMusic and Finishmusic are separate fields that differ only in case.
void GameManager::describe(lp::ClassBuilder<GameManager>& c) {
  c.instance(&GameManager::Intance);
  c.field("CompletePanel", &GameManager::CompletePanel);
  c.field("PausePanel", &GameManager::PausePanel);
  c.field("failPanel", &GameManager::failPanel);
  c.field("RccControls", &GameManager::RccControls);
  c.field("RccCamere", &GameManager::RccCamere);
  c.field("GameMusic", &GameManager::GameMusic);
  c.field("PanelsMusic", &GameManager::PanelsMusic);
  c.field("click", &GameManager::click);
  c.field("finishMusic", &GameManager::finishMusic);
  c.field("hitt", &GameManager::hitt);
  c.field("Finishmusic", &GameManager::Finishmusic);
  c.field("controlNumb", &GameManager::controlNumb);
  c.field("LevelNumber", &GameManager::LevelNumber);
  c.field("Hit", &GameManager::Hit);
  c.field("Floor1", &GameManager::Floor1);
  c.field("Floor2", &GameManager::Floor2);
  c.field("Floor3", &GameManager::Floor3);
  c.field("Floor4", &GameManager::Floor4);
  c.field("Env", &GameManager::Env);
  c.field("engineStart", &GameManager::engineStart);
  c.field("Cars", &GameManager::Cars);
  c.field("Seat", &GameManager::Seat);
  c.field("seatarrow", &GameManager::seatarrow);
  c.field("Engine", &GameManager::Engine);
  c.field("AllUI", &GameManager::AllUI);
  c.field("enginebutton", &GameManager::enginebutton);
  c.field("Light", &GameManager::Light);
  c.field("HealightBtn", &GameManager::HealightBtn);
  c.field("Png", &GameManager::Png);
  c.op("PauseButton", &GameManager::PauseButton);
  c.op("Resume", &GameManager::Resume);
  c.op("Restart", &GameManager::Restart);
  c.op("Home", &GameManager::Home);
  c.op("Next", &GameManager::Next);
  c.op("Fail", &GameManager::Fail);
  c.op("Complete", &GameManager::Complete);
  c.op("ChangeControl", &GameManager::ChangeControl);
  c.op("Horn", &GameManager::Horn);
  c.op("SeatBalt", &GameManager::SeatBalt);
  c.op("engineOnCall", &GameManager::engineOnCall);
  c.op("RespawnBtn", &GameManager::RespawnBtn);
  c.op("HeadlightPng", &GameManager::HeadlightPng);
}

void GameManager::awake() {
  Env->set_active(true);
}

void GameManager::start() {
  Cars->set_active(true);
  world().set_target_frame_rate(0);
  // Set here and not in awake, so code that runs before this start finds the reference as it was:
  // unset, or holding an earlier controller.
  Intance = shared_self(*this);
  apply_volumes();
  const int level = MainMenuController::carry_over().leveslNo;
  LevelNumber->text = std::to_string(level);
  // Levels 1 to 9 cycle through the four layouts; the last level has the third.
  const lp::ObjectRef* floor = nullptr;
  if (level == kLastLevel) {
    floor = &Floor3;
  } else if (level >= 1 && level < kLastLevel) {
    const lp::ObjectRef* cycle[] = {&Floor1, &Floor2, &Floor3, &Floor4};
    // Level 1 gives index 0, Floor1; level 6 gives 5 % 4 = 1, Floor2; level 9 gives 8 % 4 = 0,
    // Floor1 again. The check for level >= 1 matters: level 0 would give index -1.
    floor = cycle[(level - 1) % 4];
  }
  // A level outside 1 to 10, such as 0 when none was chosen, switches no floor on.
  if (floor) (*floor)->set_active(true);
  ads().HideBannerAd_Admob(kPanelBanner);
}

void GameManager::update() {
  apply_volumes();
  // Time is put back to normal speed each frame, so a pause cannot work by stopping the clock;
  // PauseButton freezes the car instead.
  world().set_time_scale(1.0f);
}

void GameManager::apply_volumes() {
  const MainMenuController& menu = MainMenuController::carry_over();
  const float music = menu.music_volume();
  GameMusic->set_volume(music);
  PanelsMusic->set_volume(music);
  finishMusic->set_volume(music);
  click->set_volume(menu.sfx_volume());
  hitt->set_volume(music);
}

// A kinematic body is not moved by forces, which holds the car in place while time runs on.
// Without a live player car the call does nothing, so the panels still open and close.
void GameManager::set_car_frozen(bool frozen) {
  if (!PlayerController::Intance || !PlayerController::Intance->alive()) return;
  set_kinematic(PlayerController::Intance->owner(), frozen);
}

void GameManager::PauseButton() {
  click->Play();
  PausePanel->set_active(true);
  set_car_frozen(true);
  ads().ShowBannerAd_Admob(kPanelBanner);
  ads().ShowBannerAd_Admob(kSecondPanelBanner);
  ads().ShowInterstitialAd_Admob();
}

void GameManager::Resume() {
  click->Play();
  PausePanel->set_active(false);
  set_car_frozen(false);
  ads().HideBannerAd_Admob(kPanelBanner);
  ads().HideBannerAd_Admob(kSecondPanelBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
}

void GameManager::Restart() {
  click->Play();
  ads().HideBannerAd_Admob(kPanelBanner);
  ads().HideBannerAd_Admob(kSecondPanelBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
  // The carry-over's level is left alone, so the reloaded scene sets up the same level again.
  world().load_scene(kModeOneScene);
}

void GameManager::Home() {
  click->Play();
  world().load_scene(kMenuScene);
  ads().HideBannerAd_Admob(kSecondPanelBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
}

void GameManager::Next() {
  click->Play();
  world().set_time_scale(1.0f);
  MainMenuController& carry = MainMenuController::carry_over();
  if (carry.leveslNo < kLastLevel) {
    // The new number must be in the carry-over before the reloaded scene's start reads it. From
    // level 4 it becomes 5, which gets Floor1. At level 10 the menu loads instead and the number
    // stays 10.
    ++carry.leveslNo;
    world().load_scene(kModeOneScene);
    ads().HideBannerAd_Admob(kPanelBanner);
    ads().HideBannerAd_Admob(kSecondPanelBanner);
    ads().ShowBannerAd_Admob(kTopBanner);
  } else {
    world().load_scene(kMenuScene);
    ads().HideBannerAd_Admob(kSecondPanelBanner);
  }
}

void GameManager::Fail() {
  world().set_time_scale(1.0f);
  // A parked car stays parked: a late time-out or hit no longer fails it.
  if (fail || finishes) return;
  // Set on the first failure, so further calls open no panel and request no more ads.
  fail = true;
  failPanel->set_active(true);
  ads().ShowBannerAd_Admob(kPanelBanner);
  ads().ShowBannerAd_Admob(kSecondPanelBanner);
  ads().ShowInterstitialAd_Admob();
}

void GameManager::Complete() {
  world().set_time_scale(1.0f);
  // Lets complete_level run once per controller: a repeated finish cannot record the win or its
  // coins a second time. Setting the flag also shuts out any later Fail.
  if (finishes) return;
  finishes = true;
  complete_level(world().service<lp::Store>(), kModeOneUnlock,
                 MainMenuController::carry_over().leveslNo, kCompletionCoins);
  CompletePanel->set_active(true);
  ads().ShowBannerAd_Admob(kPanelBanner);
  ads().ShowBannerAd_Admob(kSecondPanelBanner);
  ads().ShowInterstitialAd_Admob();
}

void GameManager::ChangeControl() {
  click->Play();
  controlNumb = controlNumb == 0 ? 1 : 0;
  // The toggle's 0 and 1 are passed on as schemes 0 and 2; scheme 1 is never chosen here.
  world().service<lp::Driving>().set_control_scheme(controlNumb * 2);
}

void GameManager::Horn() {
  log().info("Horn");
}

void GameManager::SeatBalt() {
  click->Play();
  // Any value but 0 counts as belted, and the arrow shows only after the belt is taken off.
  if (Seat != 0) {
    Seat = 0;
    seatarrow->set_active(true);
    log().info("Seat Bilt off");
  } else {
    Seat = 1;
    seatarrow->set_active(false);
    log().info("Seat Bilt on");
  }
}

void GameManager::engineOnCall() {
  engineStart->set_active(true);
  start_sequence(engine_on(), "engineOn");
}

lp::Sequence GameManager::engine_on() {
  // Switched off ahead of the wait, so it is not there to be pressed again during the warm-up
  // second.
  enginebutton->set_active(false);
  co_await lp::Wait{kEngineWarmUp};
  AllUI->set_active(true);
  GameMusic->Play();
}

void GameManager::RespawnBtn() {
  // Without a live spawner the press is ignored.
  if (!RSpawnCar::Intance || !RSpawnCar::Intance->alive()) return;
  RSpawnCar::Intance->RespawnButton();
}

void GameManager::HeadlightPng() {
  // Shows the sprite of the current step, then moves to the next: 0, 1, 2, 0, ...
  const int shown = Light;
  // Png needs at least three sprites, since Light runs up to 2. Any other value of Light goes back
  // to 0 after the lookup.
  HealightBtn->sprite = lp::at(Png, shown);
  Light = shown == 0 ? 1 : shown == 1 ? 2 : 0;
}

}  // namespace lplate
