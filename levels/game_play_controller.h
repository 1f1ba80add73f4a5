// GamePlayController: runs a traffic-school level (scene 3) - the complete,
// fail and pause panels, the unlock of the next level, the level's buttons
// and the banner and interstitial requests. It also holds the HUD objects
// that the rule checks and the cutscenes switch on and off.
//
// Once the level is finished it no longer fails: a Fail that comes later (the
// countdown running out after the finish) changes nothing and asks for no ad.
//
// The fail panel says why in one line (`FailReason`): Fail, as the countdown
// calls it, is "Time up"; the rule checks fail through fail_because with the
// hazard's reason. The first reason shown stays while the panel is up.
#pragma once

#include <memory>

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
  lp::ObjectRef stamentWaning;         // rule-warning panel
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
  int Menu = 0;
  lp::ObjectRef Enginesound;
  lp::Ref<lp::Text> FailReason;  // the fail panel's line saying why

  static constexpr std::string_view kTimeUp = "Time up";

  static constexpr double kBeltOverlay = 2.0;  // s the seat-belt overlay shows
  static constexpr double kEngineStart = 3.0;  // s of engine sound before the music

  void Pause();
  void Resume();
  void Restart();
  void Next();
  void Home();
  void ChangeControl();
  void CloseBelt();
  void LetsStarted();
  void Finish();
  void Fail();
  void fail_because(std::string_view reason);

  bool finished() const { return finishes_; }

  void start() override;

 private:
  lp::Sequence close_belt();
  lp::Sequence engine_start();

  bool finishes_ = false;
};

}  // namespace lplate
