// GamePlayController: runs a traffic-school level (scene 3) - the complete,
// fail and pause panels, the unlock of the next level, the level's buttons
// and the banner and interstitial requests. It also holds the HUD objects
// that the rule checks and the cutscenes switch on and off.
//
// The driving controls (Controlls) are up from the engine start until the
// finish contact or a fail; the countdown runs from the engine start too.
// From the finish contact on the level no longer fails: a Fail that comes
// later (the countdown, a hazard) changes nothing and asks for no ad. A
// level is failed from its fatal contact on (a hazard, whose fail panel
// follows 3 s later) or from Fail: the car is held and the controls go at
// once, and no finish contact afterwards pays, unlocks or shows the complete
// panel, nor does a checkpoint pay.
//
// The pause panel freezes the car and takes the controls away, and the
// countdown holds; Resume gives back only what the pause took: a car held by
// the finish, a hazard or a fail stays frozen, and after the finish contact
// or a fail Resume leaves the music, and the banners of a panel shown, as
// they are. The course's own waits (the finish's steps, a hazard's 3 s) run
// on course_time, which stands still behind the pause panel: the complete or
// fail panel, with its ads, comes only after Resume.
//
// The fail panel says why in one line (`FailReason`): Fail, as the countdown
// calls it, is "Time up"; the rule checks fail through fail_because with the
// hazard's reason. The first reason shown stays.
#pragma once

#include <memory>

#include "levels/shared/level_hold.h"
#include "platform/engine/component.h"
#include "platform/media/audio_source.h"
#include "platform/ui/widgets.h"

namespace lplate {

class GamePlayController : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "GamePlayController";
  static void describe(lp::ClassBuilder<GamePlayController>& c);

  static std::shared_ptr<GamePlayController> Instance;

  lp::ObjectRef CompletePanel;
  lp::ObjectRef FailPanel;
  lp::ObjectRef PausePanel;
  lp::ObjectRef StatmentPanel;
  lp::ObjectRef ENV;
  lp::Ref<lp::Text> Instructiontxt;  // rule messages
  lp::Ref<lp::Text> levelStatment;
  lp::ObjectRef RccCamera;  // the driving camera
  lp::ObjectRef TrafficLights;
  lp::ObjectRef stamentWaning;  // rule-warning panel
  // On it: a tick for a rule followed, a cross for a fault, each in its cue's colour
  // (lp::CueColour on its object), shown once the check is recorded.
  lp::Ref<lp::Image> RuleMark;
  std::vector<lp::ObjectRef> Signals;  // one sign per level
  lp::ObjectRef GPMusic;
  lp::ObjectRef FinishMusic;
  int controlNumb = 0;  // 0 touch buttons, 1 steering wheel
  lp::ObjectRef Controlls;
  lp::ObjectRef CheckParticle;
  lp::ObjectRef EngineBtn;
  lp::Ref<lp::AudioSource> CheckSound;
  lp::ObjectRef SeatBelt;
  lp::Ref<lp::Image> Seatbeltbtn;
  lp::SpriteName GreenSeat;
  lp::Ref<lp::Text> SeatbeltLabel;  // on Seatbeltbtn: its state in words (levels/shared/belt_cue.h)
  int Menu = 0;
  lp::ObjectRef Enginesound;
  lp::Ref<lp::Text> FailReason;  // the fail panel's line saying why
  lp::ObjectRef EndPanel;        // all five lessons passed (see Next)
  lp::Ref<lp::Text> EndStars;    // on it: the best stars of every lesson added up

  static constexpr std::string_view kTimeUp = "Time up";

  static constexpr double kBeltOverlay = 2.0;  // s the seat-belt overlay shows
  static constexpr double kEngineStart = 3.0;  // s of engine sound before the music

  void Pause();
  // The pause the app opens when the player turns away from it (background, another window
  // focused): Pause without its interstitial, as nobody is there to see it.
  void pause_for_leave();
  void Resume();
  void Restart();
  void Next();
  void Home();
  // The fail and complete panels' Replay: the run that just ended, played back (ReplayDesk).
  void Replay();
  void ChangeControl();
  void CloseBelt();
  void LetsStarted();
  void Finish();
  void Fail();
  void fail_because(std::string_view reason);

  bool finished() const { return finishes_; }
  bool started() const { return started_; }
  bool paused() const { return hold_.paused(); }
  bool lost() const { return lost_; }  // failed, its panel maybe still to come
  // Game time that stands still behind the pause panel (LevelHold).
  lp::Ticks course_time() const;
  // Driving: from the engine start until the finish contact or a fail.
  bool in_play() const { return started_ && !finish_reached_ && !lost_; }

  // The rule checks: the car is held where it is (a hazard, the finish) until
  // the level ends.
  void hold_car();
  // The car touched the finish: from now on nothing fails the level. False,
  // and nothing changes, once the level has failed.
  bool reach_finish();
  // A fatal contact: the level is failed from now on, for `reason`, and its
  // fail panel is to follow (fail_because). The car is held and the controls
  // go. False, and nothing changes, once the car has reached the finish or
  // the level has already failed.
  bool lose(std::string_view reason);

  void start() override;

 private:
  lp::Sequence close_belt();
  lp::Sequence engine_start();
  void apply_hold();

  bool finishes_ = false;
  bool started_ = false;         // LetsStarted was pressed
  bool finish_reached_ = false;  // the car touched the finish
  bool lost_ = false;            // the level failed: a fatal contact, or Fail
  bool fail_shown_ = false;      // the fail panel was shown
  LevelHold hold_;               // the pause panel's and the course's hold on car and controls
};

}  // namespace lplate
