/*
 * Runs one traffic lesson as a small set of flags, with the panels, music, banners and scene loads
 * hung on them. The engine start, the finish contact, a fail and the pause each change a flag or
 * the hold first and then call apply_hold, which works out car and controls afresh from that
 * state. The finish goes through reach_finish, hold_car and then Finish; a fatal contact goes
 * through lose and, after its wait, fail_because. Whichever of finish_reached_ and lost_ is set
 * first shuts out the other, and neither is cleared here, so another try means loading the scene
 * again.
 */
#include "levels/traffic/game_play_controller.h"

#include "ads/ads_controller.h"
#include "ads/banner_slots.h"
#include "core/assists.h"
#include "core/carry_over.h"
#include "core/class_ref.h"
#include "core/level_stars.h"
#include "core/replay_desk.h"
#include "core/scene_index.h"
#include "core/unlock_rule.h"
#include "levels/shared/belt_cue.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/rule_kind.h"
#include "platform/engine/world.h"
#include "platform/media/tween.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving.h"

namespace lplate {

std::shared_ptr<GamePlayController> GamePlayController::Instance;

namespace {

void set_active(const lp::ObjectRef& o, bool active) {
  o->set_active(active);
}

const LevelLoad& lessons() {
  return class_ref(LevelLoad::Instance, "LevelLoad.Instance");
}

}  // namespace

// Scene data reaches these members through the strings, so changing one breaks existing scenes
// although the code still builds. Signals also carries a check that gets the field's source along
// with the list.
void GamePlayController::describe(lp::ClassBuilder<GamePlayController>& c) {
  c.instance(&GamePlayController::Instance);
  c.field("CompletePanel", &GamePlayController::CompletePanel);
  c.field("FailPanel", &GamePlayController::FailPanel);
  c.field("PausePanel", &GamePlayController::PausePanel);
  c.field("StatmentPanel", &GamePlayController::StatmentPanel);
  c.field("ENV", &GamePlayController::ENV);
  c.field("Instructiontxt", &GamePlayController::Instructiontxt);
  c.field("levelStatment", &GamePlayController::levelStatment);
  c.field("RccCamera", &GamePlayController::RccCamera);
  c.field("TrafficLights", &GamePlayController::TrafficLights);
  c.field("stamentWaning", &GamePlayController::stamentWaning);
  c.field("RuleMark", &GamePlayController::RuleMark);
  c.field("Signals", &GamePlayController::Signals,
          [](const GamePlayController& g, const lp::FieldSource& src) {
            check_rule_signs(g.Signals, src);
          });
  c.field("GPMusic", &GamePlayController::GPMusic);
  c.field("FinishMusic", &GamePlayController::FinishMusic);
  c.field("controlNumb", &GamePlayController::controlNumb);
  c.field("Controlls", &GamePlayController::Controlls);
  c.field("CheckParticle", &GamePlayController::CheckParticle);
  c.field("EngineBtn", &GamePlayController::EngineBtn);
  c.field("CheckSound", &GamePlayController::CheckSound);
  c.field("SeatBelt", &GamePlayController::SeatBelt);
  c.field("Seatbeltbtn", &GamePlayController::Seatbeltbtn);
  c.field("GreenSeat", &GamePlayController::GreenSeat);
  c.field("SeatbeltLabel", &GamePlayController::SeatbeltLabel);
  c.field("Menu", &GamePlayController::Menu);
  c.field("Enginesound", &GamePlayController::Enginesound);
  c.field("FailReason", &GamePlayController::FailReason);
  c.field("EndPanel", &GamePlayController::EndPanel);
  c.field("EndStars", &GamePlayController::EndStars);
  c.op("Pause", &GamePlayController::Pause);
  c.op("Resume", &GamePlayController::Resume);
  c.op("Restart", &GamePlayController::Restart);
  c.op("Next", &GamePlayController::Next);
  c.op("Home", &GamePlayController::Home);
  c.op("Replay", &GamePlayController::Replay);
  c.op("ChangeControl", &GamePlayController::ChangeControl);
  c.op("CloseBelt", &GamePlayController::CloseBelt);
  c.op("LetsStarted", &GamePlayController::LetsStarted);
  c.op("Finish", &GamePlayController::Finish);
  c.op("Fail", &GamePlayController::Fail);
}

void GamePlayController::start() {
  Instance = shared_self(*this);
  set_active(ENV, true);
  apply_hold();  // no driving controls before the engine start
  ads().ShowBannerAd_Admob(kTopBanner);
  ads().HideBannerAd_Admob(kBottomBanner);
}

// Hands the state of hold_ to the controls and the car. Change the flags before calling this, or
// the old state is applied again: in_play() is read here, at the moment of the call. The driver
// goes in as null while its Instance is unset or no longer alive.
void GamePlayController::apply_hold() {
  hold_.show_controls(in_play());
  const auto& driver = DrivingPlayerController::Instance;
  hold_.apply(*Controlls, driver && driver->alive() ? &driver->owner() : nullptr);
}

void GamePlayController::hold_car() {
  hold_.hold_car(true);
  apply_hold();
}

bool GamePlayController::reach_finish() {
  if (lost_) return false;
  finish_reached_ = true;
  apply_hold();
  return true;
}

// Only the first fatal contact gets through. lost_ is set before apply_hold, so in_play() is
// already false and the controls go in the same call. The reason is written now although the panel
// comes later, so a second reason cannot replace it; a scene without FailReason still fails the
// level.
bool GamePlayController::lose(std::string_view reason) {
  if (finish_reached_ || finishes_ || lost_) return false;
  lost_ = true;
  if (FailReason) FailReason->text = std::string(reason);
  hold_.hold_car(true);
  apply_hold();
  return true;
}

// Pause and Resume give hold_ the same scaled clock that is read here. All three must stay on one
// clock, or the course waits would jump at a pause.
lp::Ticks GamePlayController::course_time() const {
  return hold_.course_time(time().since_start_scaled);
}

void GamePlayController::Pause() {
  pause_for_leave();
  ads().ShowInterstitialAd_Admob();
}

void GamePlayController::pause_for_leave() {
  set_active(PausePanel, true);
  hold_.set_paused(true, time().since_start_scaled);
  apply_hold();
  set_active(GPMusic, false);
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
}

void GamePlayController::Resume() {
  set_active(PausePanel, false);
  hold_.set_paused(false, time().since_start_scaled);
  apply_hold();
  // Before the engine start, after the finish contact and after a fail
  // there is no gameplay music, and the panels' banners stay.
  if (in_play()) set_active(GPMusic, true);
  // During a hazard's wait lost_ is set but fail_shown_ is not, so the pause's banners are still
  // hidden here. Once a result panel is up, the same banners belong to it.
  if (finishes_ || fail_shown_) return;
  ads().HideBannerAd_Admob(kBottomBanner);
  ads().HideBannerAd_Admob(kMrecBanner);
}

// The carried level is left as it is, so the same lesson loads again.
void GamePlayController::Restart() {
  ads().HideBannerAd_Admob(kBottomBanner);
  ads().HideBannerAd_Admob(kMrecBanner);
  world().load_scene(kModeTwoScene);
}

void GamePlayController::Home() {
  Menu = 1;
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kTopBanner);
  ads().HideBannerAd_Admob(kMrecBanner);
  world().load_scene(kMenuScene);
}

void GamePlayController::Replay() {
  if (ReplayDesk* desk = world().find_service<ReplayDesk>()) desk->play_last_run();
}

void GamePlayController::Next() {
  CarryOver& carry = carry_over(world());
  // With five lessons, level 4 skips this branch, stores 5 and reloads the scene, while level 5
  // enters it. In a scene without an EndPanel the first press already goes home.
  if (carry.level() >= lessons().lesson_count()) {
    // The last lesson's Next first shows the end of the traffic school; its button is Next
    // again, which goes home.
    if (EndPanel && !EndPanel->active_self()) {
      CompletePanel->set_active(false);
      EndPanel->set_active(true);
      if (EndStars) {
        EndStars->text = stars_out_of(
            total_stars(world().service<lp::Store>(), "LessonStars", lessons().lesson_count()),
            lessons().lesson_count());
      }
      return;
    }
    Home();
    return;
  }
  carry.set_level(carry.level() + 1);
  ads().HideBannerAd_Admob(kMrecBanner);
  ads().HideBannerAd_Admob(kBottomBanner);
  world().load_scene(kModeTwoScene);
}

// finishes_ turns a second call into nothing, so the panel's ads are asked for once.
// finish_reached_ is set here as well, so play ends even if Finish is called without reach_finish
// before it.
void GamePlayController::Finish() {
  // A failed level is not unlocked past, whatever reaches the finish afterwards.
  if (finishes_ || lost_) return;
  finish_reached_ = true;
  hold_.hold_car(true);
  apply_hold();
  set_active(CompletePanel, true);
  lp::Store& store = world().service<lp::Store>();
  unlock_next_level(store, lessons().unlock(), carry_over(world()).level());
  mark_if_assisted(store, LevelKind::kTraffic, carry_over(world()).level());
  finishes_ = true;
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
  ads().ShowInterstitialAd_Admob();
}

void GamePlayController::Fail() {
  fail_because(kTimeUp);
}

void GamePlayController::fail_because(std::string_view reason) {
  // A finished level stays finished, from the finish contact on: the
  // countdown may still run out, a hazard still be met.
  if (finish_reached_ || finishes_) return;
  // The first reason stays: a countdown running out behind the panel keeps the hazard's.
  lose(reason);
  fail_shown_ = true;
  if (const auto& driver = DrivingPlayerController::Instance; driver && driver->alive()) {
    driver->end_level(Outcome::kFailed);
  }
  set_active(GPMusic, false);
  set_active(FailPanel, true);
  ads().ShowBannerAd_Admob(kBottomBanner);
  ads().ShowBannerAd_Admob(kMrecBanner);
  ads().ShowInterstitialAd_Admob();
}

// The scheme sent is either 0 or kSteeringWheel: controlNumb 0 becomes 1 and sends 1 *
// kSteeringWheel, 1 becomes 0 and sends 0.
void GamePlayController::ChangeControl() {
  controlNumb = controlNumb == 0 ? 1 : 0;
  world().service<lp::Driving>().set_control_scheme(controlNumb * lp::Driving::kSteeringWheel);
}

void GamePlayController::CloseBelt() {
  start_sequence(close_belt(), "CloseBelt");
}

// A missing Tween raises its fault before anything is changed, so the belt is never left half
// closed. The button keeps its fastened look after the wait; only the overlay goes.
lp::Sequence GamePlayController::close_belt() {
  lp::Object& button = *Seatbeltbtn.object();
  lp::Tween* tween = button.get_component<lp::Tween>();
  if (!tween) lp::raise_fault("Seatbeltbtn " + button.path() + " has no Tween");
  tween->Pause();
  set_active(SeatBelt, true);
  Seatbeltbtn->sprite = GreenSeat;
  show_belt(Seatbeltbtn, SeatbeltLabel, true);
  co_await lp::Wait{kBeltOverlay};
  set_active(SeatBelt, false);
}

// started_ has to be set before apply_hold, as in_play() depends on it and the controls would stay
// down. engine_start reads it too, but only after its wait.
void GamePlayController::LetsStarted() {
  start_sequence(engine_start(), "EngineStart");
  set_active(Enginesound, true);
  started_ = true;
  apply_hold();
}

lp::Sequence GamePlayController::engine_start() {
  co_await lp::Wait{kEngineStart};
  // The state is tested after the wait, since the level may have been paused or ended in those 3
  // s. If it is paused, the music stays off here and Resume turns it on.
  if (in_play() && !hold_.paused()) set_active(GPMusic, true);
  set_active(Enginesound, false);
}

}  // namespace lplate
