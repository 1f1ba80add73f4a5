// GameManager: runs a parking level (scene 2). It applies the volumes, the
// level number and the floor layout, owns the pause, fail and completion
// panels, pays the completion reward and unlocks the next level, answers the
// level's buttons, and tells the ad facade which banners to show or hide and
// when to show an interstitial.
//
// A level is finished from the car's finish contact on: from then on no
// time-out or hit fails it. A level is failed from its fatal contact on (the
// third hit, whose fail panel follows 2 s later) or from Fail: the car is
// held and the controls go at once, and no finish contact afterwards
// celebrates, pays, unlocks or shows the complete panel.
//
// The pause panel freezes the car and takes the driving controls away (so
// no input reaches the car, and the countdown holds); Resume gives back only
// what the pause took. What the level's course asks meanwhile - the finish,
// a third hit, the barrier, a fail - is kept, and holds after Resume. The
// course's own waits (the finish's steps, the third hit's 2 s) run on
// course_time, which stands still behind the pause panel: the complete or
// fail panel, with its ads, comes only after Resume.
//
// Next on the last level first shows the end of the game (`EndPanel`: all levels
// passed, `EndStars` the stars of all ten added up, its button Next again); the
// Next after it goes to the menu as Next on the last level does. A scene
// without an EndPanel goes to the menu at once.
//
// The fail panel says why in one line (`FailReason`): Fail, as the countdown
// calls it, is "Time up"; the third hit fails through fail_because.
#pragma once

#include <memory>
#include <vector>

#include "levels/shared/level_hold.h"
#include "levels/shared/level_record.h"
#include "platform/engine/component.h"
#include "platform/media/audio_source.h"
#include "platform/ui/widgets.h"

namespace lplate {

class GameManager : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "GameManager";
  static void describe(lp::ClassBuilder<GameManager>& c);

  static std::shared_ptr<GameManager> Intance;

  lp::ObjectRef CompletePanel;
  lp::ObjectRef PausePanel;
  lp::ObjectRef failPanel;
  lp::ObjectRef RccControls;             // the on-screen driving controls
  lp::ObjectRef RccCamere;               // the driving camera
  lp::Ref<lp::AudioSource> GameMusic;    // level music, started with the engine
  lp::Ref<lp::AudioSource> PanelsMusic;  // music volume
  lp::Ref<lp::AudioSource> click;        // effects volume
  lp::Ref<lp::AudioSource> finishMusic;  // music volume
  lp::Ref<lp::AudioSource> hitt;         // the hit sound; follows the music slider
  lp::ObjectRef Finishmusic;             // switched on at the finish
  int controlNumb = 0;                   // 0 touch buttons, 1 steering wheel
  lp::Ref<lp::Text> LevelNumber;
  lp::Ref<lp::Text> Hit;  // bound by the scene; the hit count is HitCounter's
  lp::ObjectRef Floor1;
  lp::ObjectRef Floor2;
  lp::ObjectRef Floor3;
  lp::ObjectRef Floor4;
  lp::ObjectRef Env;
  lp::ObjectRef engineStart;
  lp::ObjectRef Cars;
  int Seat = 0;  // 1 belt fastened, 0 open
  lp::ObjectRef seatarrow;
  int Engine = 0;  // bound by the scene, not used
  lp::ObjectRef AllUI;
  lp::ObjectRef enginebutton;
  int Light = 0;  // next headlight sprite: 0, 1, 2, 0, ...
  lp::Ref<lp::Image> HealightBtn;
  std::vector<lp::SpriteName> Png;  // headlight sprites, at least three
  lp::Ref<lp::Text> FailReason;     // the fail panel's line saying why
  lp::Ref<lp::Image> BeltButton;    // shows BeltOn while the belt is fastened, else BeltOpen
  lp::SpriteName BeltOpen;
  lp::SpriteName BeltOn;
  lp::Ref<lp::Text> BeltLabel;  // on BeltButton: its state in words (levels/shared/belt_cue.h)
  lp::ObjectRef EndPanel;       // all levels passed
  lp::Ref<lp::Text> EndStars;   // on it: the stars of every level added up
  lp::Ref<lp::AudioSource> HornSound;  // what the horn sounds like; none: the log line alone

  static constexpr std::string_view kTimeUp = "Time up";
  static constexpr std::string_view kThreeHits = "Three hits";

  void awake() override;
  void start() override;
  void on_destroy() override;
  void update() override;

  void PauseButton();
  // The pause the app opens when the player turns away from it (background, another window
  // focused): the panel, the hold and the banners of PauseButton, without its click and its
  // interstitial, as nobody is there to hear or see them.
  void pause_for_leave();
  void Resume();
  void Restart();
  void Home();
  // The fail and complete panels' Replay: the run that just ended, played back (ReplayDesk).
  void Replay();
  void Next();
  void Fail();
  void fail_because(std::string_view reason);
  void Complete();
  void ChangeControl();
  void Horn();
  void SeatBalt();
  void engineOnCall();
  void RespawnBtn();
  void HeadlightPng();

  // The `nth` hit of an obstacle: a fault of the level's record (results.jsonl).
  void record_hit(int nth);
  // The app ends with the level open: it is recorded as left.
  void leave();

  bool failed() const { return fail; }
  bool completed() const { return finishes; }
  bool paused() const { return hold_.paused(); }
  // Game time that stands still behind the pause panel (LevelHold).
  lp::Ticks course_time() const;

  // The car and the driving controls as the level's course wants them; the
  // pause panel overrides both while it is up. Once the level has failed or
  // completed, neither the car nor the controls are given back.
  void hold_car(bool held);
  void show_controls(bool shown);
  // The car touched the parking finish: from now on nothing fails the level.
  // False, and nothing changes, once the level has failed.
  bool reach_finish();
  // A fatal contact: the level is failed from now on, for `reason`, and its
  // fail panel is to follow (fail_because). The car is held and the controls
  // go. False, and nothing changes, once the car has reached the finish or
  // the level has already failed.
  bool lose(std::string_view reason);

 private:
  void apply_volumes();
  void apply_hold();
  void end_driving();
  lp::Sequence engine_on();
  void end_level(Outcome outcome);

  // Mode one's result: hits as its faults, and as its score the whole seconds
  // left on the countdown when parked; stars as the hits give them.
  LevelRecord record_{1};

  bool fail = false;      // the fail panel was shown
  bool finishes = false;  // completion was paid
  bool parked_ = false;   // the car reached the finish
  bool lost_ = false;     // the level failed: a fatal contact, or Fail
  LevelHold hold_;        // the pause panel's and the course's hold on car and controls
};

}  // namespace lplate
