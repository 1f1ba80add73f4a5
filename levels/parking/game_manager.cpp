/*
 * Drives one parking level from scene load to its result. start() clears the hit count, picks the
 * floor and publishes Intance, through which PlayerController reports the finish and the fatal
 * hit. parked_ and lost_ are set at the contact and shut each other out; finishes and fail follow
 * once the level is paid or its fail panel comes up. A change to hold_ reaches the car and the
 * controls only through apply_hold(), so each one is followed by that call. end_level() records
 * the level as completed, failed or left.
 */
#include "levels/parking/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ads_controller.h"
#include "ads/banner_slots.h"
#include "core/assists.h"
#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/level_stars.h"
#include "core/replay_desk.h"
#include "core/scene_index.h"
#include "core/unlock_rule.h"
#include "levels/parking/hit_counter.h"
#include "levels/parking/player_controller.h"
#include "levels/parking/r_spawn_car.h"
#include "levels/shared/belt_cue.h"
#include "levels/shared/time_counter.h"
#include "platform/engine/fault.h"
#include "platform/engine/world.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving.h"

namespace lplate {

namespace {

constexpr int kLastLevel = 10;
constexpr int kCompletionCoins = 1000;
constexpr double kEngineWarmUp = 1.0;  // s from the engine button to the driving interface
// Also the upper bound of the score in end_level().
constexpr int kCountdown = 180;        // s the level's countdown starts from

}  // namespace

std::shared_ptr<GameManager> GameManager::Intance;

// The strings are the names the scene binds fields and buttons by, odd spellings included:
// renaming one here means renaming it in the scene too.
void GameManager::describe(lp::ClassBuilder<GameManager>& c) {
  c.instance(&GameManager::Intance);
  c.field("CompletePanel", &GameManager::CompletePanel);
  c.field("PausePanel", &GameManager::PausePanel);
  c.field("failPanel", &GameManager::failPanel);
  c.field("FailReason", &GameManager::FailReason);
  c.field("BeltButton", &GameManager::BeltButton);
  c.field("BeltOpen", &GameManager::BeltOpen);
  c.field("BeltOn", &GameManager::BeltOn);
  c.field("BeltLabel", &GameManager::BeltLabel);
  c.field("EndPanel", &GameManager::EndPanel);
  c.field("EndStars", &GameManager::EndStars);
  c.field("RccControls", &GameManager::RccControls);
  c.field("RccCamere", &GameManager::RccCamere);
  c.field("GameMusic", &GameManager::GameMusic);
  c.field("PanelsMusic", &GameManager::PanelsMusic);
  c.field("click", &GameManager::click);
  c.field("finishMusic", &GameManager::finishMusic);
  c.field("hitt", &GameManager::hitt);
  c.field("HornSound", &GameManager::HornSound);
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
  c.op("Replay", &GameManager::Replay);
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
  // Set here and not in awake(), so code that runs before this start() can't rely on Intance.
  Intance = shared_self(*this);
  record_.begin(world());
  // The count is class-wide: the level before may have left hits in it.
  HitCounter::ScoreValue = 0;
  apply_volumes();
  const int level = carry_over(world()).level();
  LevelNumber->text = std::to_string(level);
  // Levels 1 to 9 cycle through the four layouts; the last level has the third.
  const lp::ObjectRef* floor = nullptr;
  // The last level needs its own case: the cycle would give (10 - 1) % 4 = 1, which is Floor2.
  if (level == kLastLevel) {
    floor = &Floor3;
  } else if (level >= 1 && level < kLastLevel) {
    const lp::ObjectRef* cycle[] = {&Floor1, &Floor2, &Floor3, &Floor4};
    // Level 4 gives index 3, Floor4; level 5 gives 4 % 4 = 0 and starts again at Floor1.
    floor = cycle[(level - 1) % 4];
  }
  // A level number outside 1 to 10 switches no floor on.
  if (floor) (*floor)->set_active(true);
  ads().HideBannerAd_Admob(kBottomBanner);
}

void GameManager::update() {
  // Read again every frame, so a volume changed while the level runs is heard without a reload.
  apply_volumes();
  // Puts the time scale back to 1 every frame, so a pause can't be made by setting it to 0; the
  // pause goes through hold_ instead.
  world().set_time_scale(1.0f);
}

void GameManager::apply_volumes() {
  const CarryOver& menu = carry_over(world());
  const float music = menu.music_volume();
  GameMusic->set_volume(music);
  PanelsMusic->set_volume(music);
  finishMusic->set_volume(music);
  click->set_volume(menu.sfx_volume());
  hitt->set_volume(music);
}

void GameManager::apply_hold() {
  // Intance is empty until the car's controller has started and may outlive its object, so both
  // are checked; without a live car, null is passed.
  const auto& car = PlayerController::Intance;
  hold_.apply(*RccControls, car && car->alive() ? &car->owner() : nullptr);
}

// A barrier's lift that ends after a fail finds the level over.
void GameManager::hold_car(bool held) {
  // Only a release is refused, a hold goes through. parked_ is left out on purpose: the finish
  // sequence releases the car for a moment after reach_finish() and before Complete().
  if (!held && (lost_ || finishes)) return;
  hold_.hold_car(held);
  apply_hold();
}

void GameManager::show_controls(bool shown) {
  if (shown && (lost_ || finishes)) return;
  hold_.show_controls(shown);
  apply_hold();
}

void GameManager::end_driving() {
  hold_.hold_car(true);
  hold_.show_controls(false);
  apply_hold();
}

// A repeated finish contact also returns true; only a lost level refuses it.
bool GameManager::reach_finish() {
  if (lost_) return false;
  parked_ = true;
  return true;
}

bool GameManager::lose(std::string_view reason) {
  // With the lost_ test in reach_finish() and Complete(), this keeps lost_ and parked_ from both
  // being true: whichever contact comes first decides the level.
  if (lost_ || parked_ || finishes) return false;
  lost_ = true;
  // Written only by the call that loses the level, so a later reason can't replace the first.
  if (FailReason) FailReason->text = std::string(reason);
  end_driving();
  return true;
}

lp::Ticks GameManager::course_time() const {
  // Has to be the same scaled clock that set_paused() is given, or the paused stretch would be
  // measured against another time.
  return hold_.course_time(time().since_start_scaled);
}

void GameManager::PauseButton() {
  click->Play();
  // The level is held before the interstitial is asked for.
  pause_for_leave();
  ads().ShowInterstitialAd_Admob();
}

void GameManager::pause_for_leave() {
  PausePanel->set_active(true);
  hold_.set_paused(true, time().since_start_scaled);
  apply_hold();
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
}

void GameManager::Resume() {
  click->Play();
  PausePanel->set_active(false);
  hold_.set_paused(false, time().since_start_scaled);
  // hold_ still has what the course asked for during the pause, so a car held by the finish or a
  // fail stays held here.
  apply_hold();
  // The banners the complete or fail panel asked for stay.
  if (fail || finishes) return;
  ads().HideBannerAd_Admob(kBottomBanner);
  ads().HideBannerAd_Admob(kMrecBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
}

void GameManager::Restart() {
  click->Play();
  ads().HideBannerAd_Admob(kBottomBanner);
  ads().HideBannerAd_Admob(kMrecBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
  // The level number stays in the carry-over, so the same level starts again.
  world().load_scene(kModeOneScene);
}

void GameManager::Home() {
  click->Play();
  world().load_scene(kMenuScene);
  ads().HideBannerAd_Admob(kMrecBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
}

void GameManager::Replay() {
  click->Play();
  if (ReplayDesk* desk = world().find_service<ReplayDesk>()) desk->play_last_run();
}

void GameManager::Next() {
  click->Play();
  world().set_time_scale(1.0f);
  CarryOver& carry = carry_over(world());
  // The new number is stored before the load because start() reads it: from level 9, Next stores
  // 10 and reloads the scene. On level 10 the first press opens EndPanel; the second finds it
  // active and goes to the menu.
  if (carry.level() < kLastLevel) {
    carry.set_level(carry.level() + 1);
    world().load_scene(kModeOneScene);
    ads().HideBannerAd_Admob(kBottomBanner);
    ads().HideBannerAd_Admob(kMrecBanner);
    ads().ShowBannerAd_Admob(kTopBanner);
  } else if (EndPanel && !EndPanel->active_self()) {
    CompletePanel->set_active(false);
    EndPanel->set_active(true);
    if (EndStars) {
      EndStars->text =
          stars_out_of(total_stars(world().service<lp::Store>(), "Stars", kLastLevel), kLastLevel);
    }
  } else {
    world().load_scene(kMenuScene);
    ads().HideBannerAd_Admob(kMrecBanner);
  }
}

void GameManager::Fail() {
  fail_because(kTimeUp);
}

void GameManager::fail_because(std::string_view reason) {
  world().set_time_scale(1.0f);
  // A parked car stays parked: a late time-out or hit no longer fails it. A
  // level already lost to a fatal contact keeps that contact's reason.
  lose(reason);
  // Tests lost_ and not what lose() returned: after a third hit the level is already lost, lose()
  // returns false, and the panel must still come up. fail lets the panel, the record and the ads
  // through once.
  if (!lost_ || fail) return;
  fail = true;
  end_level(Outcome::kFailed);
  failPanel->set_active(true);
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
  ads().ShowInterstitialAd_Admob();
}

void GameManager::Complete() {
  world().set_time_scale(1.0f);
  // A failed level is not paid, whatever reaches the finish afterwards.
  if (finishes || lost_) return;
  finishes = true;
  // Complete is also an op of its own, so it can't count on reach_finish() having set this.
  parked_ = true;
  end_driving();
  lp::Store& store = world().service<lp::Store>();
  const int level = carry_over(world()).level();
  // The stars are kept with the unlock and the coins, in one batch: all of them or none.
  lp::Store::Batch batch(store);
  complete_level(store, kModeOneUnlock, level, kCompletionCoins);
  store_best_stars(store, level, stars_for_hits(HitCounter::ScoreValue));
  mark_if_assisted(store, LevelKind::kParking, level);
  batch.commit();
  record_.paid(kCompletionCoins);
  end_level(Outcome::kCompleted);
  CompletePanel->set_active(true);
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
  ads().ShowInterstitialAd_Admob();
}

void GameManager::on_destroy() {
  // Also runs when a finished level's scene goes, so end_level() can be called with kLeft after
  // kCompleted or kFailed.
  leave();
}

void GameManager::leave() {
  end_level(Outcome::kLeft);
}

// `nth` is the count with this hit already in it. With a limit of 3, the second hit reads "Hit an
// obstacle: 2 of 3 fails the level".
void GameManager::record_hit(int nth) {
  record_.hit();
  record_.add(world(), "hit", false, Severity::kSerious,
              "Hit an obstacle: " + std::to_string(nth) + " of " +
                  std::to_string(hits_to_fail(world().service<lp::Store>())) + " fails the level");
}

void GameManager::end_level(Outcome outcome) {
  int score = 0;
  if (outcome == Outcome::kCompleted && TimeCounter::Instance && TimeCounter::Instance->alive()) {
    // 42.7 s left scores 42; a timer just below zero, say -0.2, floors to -1 and is clamped to 0.
    score = std::clamp(static_cast<int>(std::floor(TimeCounter::Instance->timer)), 0, kCountdown);
  }
  const int stars = outcome == Outcome::kCompleted ? stars_for_hits(HitCounter::ScoreValue) : 0;
  record_.end(world(), carry_over(world()).level(), outcome, score, stars);
}

void GameManager::ChangeControl() {
  click->Play();
  controlNumb = controlNumb == 0 ? 1 : 0;
  // The schemes passed on are 0 and 2, never 1.
  world().service<lp::Driving>().set_control_scheme(controlNumb * 2);
}

void GameManager::Horn() {
  log().info("Horn");
  if (HornSound) HornSound->Play();
}

void GameManager::SeatBalt() {
  click->Play();
  if (Seat != 0) {
    Seat = 0;
    seatarrow->set_active(true);
    log().info("Seat Bilt off");
  } else {
    Seat = 1;
    seatarrow->set_active(false);
    log().info("Seat Bilt on");
  }
  // Comes after the flip, so the sprite and the label show the new state.
  if (BeltButton) BeltButton->sprite = Seat != 0 ? BeltOn : BeltOpen;
  show_belt(BeltButton, BeltLabel, Seat != 0);
}

void GameManager::engineOnCall() {
  engineStart->set_active(true);
  start_sequence(engine_on(), "engineOn");
}

lp::Sequence GameManager::engine_on() {
  // Goes first, so the button can't be pressed again during the warm-up and start a second
  // sequence.
  enginebutton->set_active(false);
  co_await lp::Wait{kEngineWarmUp};
  AllUI->set_active(true);
  GameMusic->Play();
}

void GameManager::RespawnBtn() {
  // Without a live RSpawnCar the press does nothing.
  if (!RSpawnCar::Intance || !RSpawnCar::Intance->alive()) return;
  RSpawnCar::Intance->RespawnButton();
}

void GameManager::HeadlightPng() {
  // Shows the sprite of the current step, then moves to the next: 0, 1, 2, 0, ...
  const int shown = Light;
  HealightBtn->sprite = lp::at(Png, shown);
  // Any step other than 0 or 1 leads back to 0.
  Light = shown == 0 ? 1 : shown == 1 ? 2 : 0;
}

}  // namespace lplate
