// A traffic-school level built in code: the ad object of the splash scene
// (with a recording ad manager) in scene 0, and in scene 3 the controller
// with its HUD objects, the car with its rule checks and coin counter, one
// trigger volume of each tag, a cutscene root with its demonstration car
// and path, and the typewriter. The menu's carry-over is set by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/main_menu_controller.h"
#include "levels/traffic/coin_particles.h"
#include "levels/traffic/cut_scene_animator_controller.h"
#include "levels/traffic/cut_scene_controller.h"
#include "levels/traffic/driving_player_controller.h"
#include "levels/traffic/editor_path.h"
#include "levels/traffic/game_play_controller.h"
#include "levels/traffic/hazard.h"
#include "levels/traffic/level_load.h"
#include "levels/traffic/move_path_script.h"
#include "levels/traffic/rule_kind.h"
#include "levels/traffic/signal_approach.h"
#include "levels/traffic/traffic_light_cycle.h"
#include "levels/traffic/type_writer_effect.h"
#include "platform/device/device.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_burst.h"
#include "platform/media/tween.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_controls.h"
#include "tests/unit/levels/level_fixture.h"

namespace lplate::test {

// Installs a scene builder that fills scene 0 with the ad object and scene 3 with a whole traffic
// level, so a test needs no scene file. A test constructs the fixture with a level number, calls
// enter_level, hands trigger volumes to the car's handlers and then reads the outcome through the
// small accessors. Those accessors go through the static Instance pointers of the level's own
// components, so they hold good only once scene 3 has been built. The objects in build_level are
// made in dependency order, because later components borrow handles to earlier ones.
struct TrafficFixture : LevelFixture {
  static constexpr int kLevels = 5;

  explicit TrafficFixture(int level = 1) : LevelFixture(level) {
    // The menu controller must already exist when this body runs, since its static pointer is
    // dereferenced here. Setting the mode now puts it in place before a level scene is built.
    MainMenuController::Intance->ModeNum = 1;
    // The lambda keeps a pointer to this fixture, so the fixture must stay at one address for as
    // long as the world can build scenes. An index other than 0 or 3 builds nothing and still
    // reports success.
    world->set_scene_builder([this](lp::World& w, int index) {
      if (index == 0) build_ad_object(w);
      if (index == 3) build_level(w);
      return true;
    });
  }
  // Into scene 3, `frames_after` frames on, with an interstitial ready.
  void enter_level(int frames_after = 1) {
    // The scene is entered first and the call record cleared last, so ad calls recorded on the way
    // in are dropped and a test sees only those made after this returns.
    enter_scene(3, frames_after);
    manager().set_ready(AdFormat::kInterstitial, true);
    manager().calls.clear();
  }

  // This asks about the whole chain of parents, while active looks at the object's own switch
  // alone. A sign switched on under a card that is off is active but not visible.
  bool visible(const std::string& path) const { return obj(path)->active_in_hierarchy(); }
  bool active(const std::string& path) const { return obj(path)->active_self(); }
  GamePlayController& game() const { return *GamePlayController::Instance; }
  DrivingPlayerController& driver() const { return *DrivingPlayerController::Instance; }
  lp::Object& car() const { return driver().owner(); }
  bool frozen() const { return car().get_component<lp::Rigidbody>()->kinematic; }
  lp::Driving& driving() const { return world->service<lp::Driving>(); }
  int counter() const { return CoinParticles::Instance->CoinValue; }
  int coins() const { return store->get_int("Coin"); }
  // Reads the text whether or not the card is showing, so a test that cares about both must also
  // ask warning().
  std::string message() const { return game().Instructiontxt->text; }
  std::string fail_reason() const { return game().FailReason->text; }
  bool warning() const { return visible("Canvas/Warning"); }
  int vibrations() const { return world->service<lp::Device>().vibrations(); }
  int bursts() const {
    return obj("Canvas/CoinBurst")->get_component<lp::ParticleBurst>()->times_played();
  }

  // These three call the car's handlers directly with the volume found at the given path, such as
  // "Course/Turn". No physics overlap is needed and the car is not moved, so its position stays
  // wherever the test or the level left it.
  void enter(const std::string& v) { driver().on_trigger_enter(obj(v)); }
  void stay(const std::string& v) { driver().on_trigger_stay(obj(v)); }
  void leave(const std::string& v) { driver().on_trigger_exit(obj(v)); }

 private:
  // Gives the object an animator with a single state of 2 seconds under the given name. Playing
  // another name on it would be a fault, so the name must match what the level code plays.
  static lp::Animator& animator(lp::ObjectRef o, const std::string& state) {
    auto& a = o->add_component<lp::Animator>();
    lp::AnimationClip c;
    c.state = state;
    c.length = 2.0f;
    a.states.push_back(c);
    return a;
  }

  void build_level(lp::World& w) {
    lp::ObjectRef root = make(w, "Scene", {});
    lp::ObjectRef ui = make(w, "Canvas", {});
    lp::ObjectRef course = make(w, "Course", {});

    // The controller and what it switches.
    auto& g = root->add_component<GamePlayController>();
    g.CompletePanel = make(w, "CompletePanel", ui, false);
    g.FailPanel = make(w, "FailPanel", ui, false);
    lp::ObjectRef reason = make(w, "Reason", g.FailPanel);
    reason->add_component<lp::Text>();
    // The handle can be taken only after the component has been added, which is why each of these
    // pairs adds first and fetches second.
    g.FailReason = reason->get_shared<lp::Text>();
    g.PausePanel = make(w, "PausePanel", ui, false);
    g.ENV = make(w, "Env", root, false);
    lp::ObjectRef warning = make(w, "Warning", ui, false);
    warning->add_component<lp::Text>();
    g.Instructiontxt = warning->get_shared<lp::Text>();
    // The card and its text are the same object: Instructiontxt is the Text on it and
    // stamentWaning the object itself. That is why message() and warning() both describe
    // "Canvas/Warning".
    g.stamentWaning = warning;
    // The rule card's signs, one per rule kind that has one, in the table's order.
    int sign = 0;
    // Kinds without a sign are skipped and do not use up a number, so Sign numbers follow Signals
    // and not the rule table. If the second kind had no sign, the third would become Sign2 at
    // Signals[1].
    for (const RuleKind& kind : rule::kAll) {
      if (kind.sign.empty()) continue;
      lp::ObjectRef o = make(w, "Sign" + std::to_string(++sign), warning, false);
      o->add_component<lp::Image>().sprite = {std::string(kind.sign)};
      g.Signals.push_back(o);
    }
    g.RccCamera = make(w, "RccCamera", root);
    g.TrafficLights = make(w, "TrafficLights", root, false);
    g.GPMusic = make(w, "GPMusic", root, false);
    g.FinishMusic = make(w, "FinishMusic", root, false);
    g.Controlls = make(w, "Controls", ui);
    g.Controlls->add_component<lp::VehicleControls>();
    g.CheckParticle = make(w, "CheckParticle", ui, false);
    g.EngineBtn = make(w, "EngineBtn", ui, false);
    lp::ObjectRef check_sound = make(w, "CheckSound", root);
    // Kept from starting by itself, so that a playing check sound means some code asked for it.
    check_sound->add_component<lp::AudioSource>().playOnAwake = false;
    g.CheckSound = check_sound->get_shared<lp::AudioSource>();
    g.SeatBelt = make(w, "SeatBelt", ui, false);
    lp::ObjectRef belt = make(w, "SeatBeltBtn", ui);
    belt->add_component<lp::Image>().sprite = {"seatbelt_red"};
    auto& tween = belt->add_component<lp::Tween>();
    tween.property = lp::TweenProperty::kScale;
    tween.from = glm::vec3(1.0f);
    tween.to = glm::vec3(1.2f);
    // With autoPlay the button swings between scale 1.0 and 1.2 and back without being told to,
    // until something stops it.
    tween.loop = lp::TweenLoop::kYoyo;
    tween.autoPlay = true;
    g.Seatbeltbtn = belt->get_shared<lp::Image>();
    g.GreenSeat = {"seatbelt_green"};
    g.Enginesound = make(w, "EngineSound", root, false);

    // The HUD's coin counter and its burst.
    lp::ObjectRef coin_text = make(w, "LevelCoins", ui);
    coin_text->add_component<lp::Text>().text = "0";
    lp::ObjectRef burst = make(w, "CoinBurst", ui);
    burst->add_component<lp::ParticleBurst>().effect = "coins";

    // Five level roots with their start markers.
    lp::ObjectRef levels = make(w, "Levels", root);
    auto& setup = root->add_component<LevelLoad>();
    // Counting from 1 makes the names match the level numbers, while the vectors count from 0:
    // Level3 and Start3 sit at index 2 of levels and CarPosition.
    for (int i = 1; i <= kLevels; ++i) {
      lp::ObjectRef level = make(w, "Level" + std::to_string(i), levels);
      make(w, "First", level, false);
      setup.levels.push_back(level);
      lp::ObjectRef m = make(w, "Start" + std::to_string(i), level);
      // Each marker has its own x, 20 for level 1 up to 100 for level 5, so the car's position
      // tells which marker was used.
      m->set_position({20.0f * static_cast<float>(i), 0.0f, -30.0f});
      m->set_rotation(lp::euler_degrees({0.0f, 90.0f, 0.0f}));
      setup.CarPosition.push_back(m);
    }
    lp::ObjectRef level_num = make(w, "LevelNum", ui);
    level_num->add_component<lp::Text>();
    setup.LevelNum = level_num->get_shared<lp::Text>();

    // The car.
    lp::ObjectRef car = make(w, "Car", {});
    // Starts 30 units behind the markers' z of -30 and without their 90 degree turn, so a car that
    // was put on its marker differs from one that was not.
    car->set_position({0.0f, 0.0f, -60.0f});
    car->add_component<lp::Rigidbody>().mass = 1200.0f;
    car->add_component<lp::BoxCollider>().set_size({1.8f, 1.2f, 4.0f});
    car->add_component<lp::VehicleController>();
    auto& d = car->add_component<DrivingPlayerController>();
    d.FinishCam = make(w, "FinishCam", car, false);
    d.DancingObj = make(w, "Dancing", car, false);
    d.HeadLights = make(w, "HeadLights", car, false);
    auto& cp = car->add_component<CoinParticles>();
    // The counter and burst live on the canvas, not on the car, so they had to be made before this
    // point.
    cp.Coins = coin_text->get_shared<lp::Text>();
    cp.CoinParticle = burst->get_shared<lp::ParticleBurst>();

    // One volume of each tag, far from the car and from each other.
    lp::ObjectRef death = trigger(w, "Death", "Death", course, {100, 0, 0});
    animator(death, "Death");
    death->add_component<Hazard>().reason = "Fell into the pit";
    trigger(w, "Turn", "Turn", course, {110, 0, 0});
    lp::ObjectRef zebra = trigger(w, "Zebra", "Zebra", course, {120, 0, 0});
    animator(make(w, "Walker1", zebra), "Walk");
    animator(make(w, "Walker2", zebra), "Walk");
    lp::ObjectRef finish = trigger(w, "Finish", "Finish", course, {130, 0, 0});
    lp::ObjectRef pose = make(w, "Pose", finish);
    // Set off from the volume by 2 in x and 3 in z and turned the opposite way to the start
    // markers, so a car placed here cannot be mistaken for one left at the volume or at its start.
    pose->set_position({132.0f, 0.0f, 3.0f});
    pose->set_rotation(lp::euler_degrees({0.0f, -90.0f, 0.0f}));
    trigger(w, "Line", "Line", course, {140, 0, 0});
    trigger(w, "Check", "Check", course, {150, 0, 0});
    trigger(w, "Break", "Break", course, {160, 0, 0});
    // The lights' volume, judged by a cycle that is green from the start
    // (offset past its 8 s of red) at a stop line the car, at z -60, is past.
    lp::ObjectRef signal = trigger(w, "Signal", "Signal", course, {170, 0, 0});
    lp::ObjectRef cycle = make(w, "Cycle", course);
    cycle->add_component<TrafficLightCycle>().offset = 8.0f;
    lp::ObjectRef stop_line = make(w, "StopLine", signal);
    stop_line->set_position({170.0f, 0.0f, -100.0f});
    auto& approach = signal->add_component<SignalApproach>();
    approach.cycle = cycle->get_shared<TrafficLightCycle>();
    approach.stopLine = stop_line;
    // Carries none of the other volumes' tags, for checking what the handlers do with a volume
    // that stands for no rule.
    trigger(w, "Plain", "Untagged", course, {180, 0, 0});

    // Cutscenes: five roots; the fourth holds two walkers as children 0 and 1.
    lp::ObjectRef scenes = make(w, "CutScenes", {});
    auto& cs = root->add_component<CutSceneController>();
    cs.Statement = make(w, "Statement", ui, false);
    for (int i = 1; i <= kLevels; ++i) {
      // These share the names Sign1 and so on with the warning card's signs but hang under
      // Statement, so a lookup needs the full path.
      cs.Signals.push_back(make(w, "Sign" + std::to_string(i), cs.Statement, false));
      lp::ObjectRef s = make(w, "CutScene" + std::to_string(i), scenes, false);
      // The walkers are made before the cameras, demonstration car and path, because they must be
      // the first two children.
      if (i == 4) {
        animator(make(w, "Walker1", s), "Walk");
        animator(make(w, "Walker2", s), "Walk");
      }
      auto& a = s->add_component<CutSceneAnimatorController>();
      a.RccCamera = g.RccCamera;
      a.Cam1 = make(w, "Cam1", s);
      a.Cam2 = make(w, "Cam2", s, false);
      lp::ObjectRef demo = make(w, "DemoCar", s, false);
      demo->set_position({500.0f, 0.0f, 0.0f});
      demo->add_component<lp::Rigidbody>();
      auto& t = demo->add_component<lp::Tween>();
      t.property = lp::TweenProperty::kScale;
      // Equal ends let the tween run without changing the car's scale.
      t.from = t.to = glm::vec3(1.0f);
      make(w, "Lamp0", demo, false);
      make(w, "Lamp1", demo, false);
      lp::ObjectRef path = make(w, "Path", s);
      auto& p = path->add_component<EditorPath>();
      for (int k = 0; k < 3; ++k) {
        lp::ObjectRef wp = make(w, "W" + std::to_string(k), path);
        // The waypoints lie at z 10, 20 and 30, straight ahead of the demonstration car at z 0 and
        // on its x of 500, well away from the course.
        wp->set_position({500.0f, 0.0f, 10.0f * static_cast<float>(k + 1)});
        p.path_objs.push_back(wp);
      }
      auto& follower = demo->add_component<MovePathScript>();
      follower.PathFollow = path->get_shared<EditorPath>();
      follower.speed = 5.0f;
      // Left off so the car stays put until the follower is enabled.
      follower.set_enabled(false);
      a.Player = demo;
      cs.Scenes.push_back(s);
    }

    lp::ObjectRef typer = make(w, "Typewriter", ui);
    typer->add_component<lp::Text>();
    auto& tw = typer->add_component<TypeWriterEffect>();
    // One text for each level. The first is exactly 20 characters long, which makes a half-typed
    // text easy to check, and the others are single letters that tell the levels apart.
    tw.LevelStatement = {"Twenty characters!!!", "b", "c", "d", "e"};
  }
};

}  // namespace lplate::test
