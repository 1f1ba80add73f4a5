// A parking level built in code: the ad object of the splash scene (with a
// recording ad manager) in scene 0, an empty menu in scene 1, and in scene 2
// the controller, four cars, ten level roots with their start markers, the
// HUD, a finish volume, three obstacles, an arrow, a barrier, a respawn
// point and a checkpoint. The garage choice and the menu's carry-over are
// set by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/player_selection.h"
#include "levels/parking/game_manager.h"
#include "levels/parking/hit_counter.h"
#include "levels/parking/lecel_load_controller.h"
#include "levels/parking/player_controller.h"
#include "levels/parking/r_spawn_car.h"
#include "levels/shared/load_c_ar.h"
#include "levels/shared/time_counter.h"
#include "levels/traffic/coin_particles.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_burst.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/unit/levels/level_fixture.h"

namespace lplate::test {

// The constructor only stores the choices and the scene builder; the objects exist after
// enter_level, which boots through scene 0 first. The accessors below go through the static
// Intance pointers or through paths in the scene, so call them only after that. The base
// destructor drops the world, the menu controller and the garage choice again, so that no test
// sees another's.
struct ParkingFixture : LevelFixture {
  static constexpr int kLevels = 10;
  static constexpr int kCars = 4;

  explicit ParkingFixture(int level = 1, int car = 0) : LevelFixture(level) {
    playerSelection::instance = std::make_shared<playerSelection>();
    playerSelection::instance->currentCar = car;
    // The builder keeps `this`, so the fixture must stay where it was made. Scene 1 matches
    // neither test and still returns true, which lets it load with nothing in it.
    world->set_scene_builder([this](lp::World& w, int index) {
      if (index == 0) build_ad_object(w);
      if (index == 2) build_level(w);
      return true;
    });
  }
  // Into the level scene, `frames_after` frames on.
  void enter_level(int frames_after = 1) { enter_scene(2, frames_after); }

  // Reads the object's own switch only: an object switched on below a parent that is off still
  // counts as active here.
  bool active(const std::string& path) const { return obj(path)->active_self(); }
  GameManager& gm() const { return *GameManager::Intance; }
  lp::Object& car() const { return *PlayerController::Intance->object(); }
  PlayerController& player() const { return *PlayerController::Intance; }
  lp::Rigidbody& body() const { return *car().get_component<lp::Rigidbody>(); }
  // The object must carry a Text; the result of the lookup is used unchecked.
  std::string text(const std::string& path) const {
    return obj(path)->get_component<lp::Text>()->text;
  }
  // Calls the player's handler directly, so a contact needs no driving and no physics step, and
  // the car stays where it is.
  void touch(const std::string& volume) { player().on_trigger_enter(obj(volume)); }
  int coins() const { return store->get_int("Coin"); }

 private:
  // With playOnAwake off, a source that plays was started by the code under test; since it loops,
  // it does not run out during a long test.
  static lp::Ref<lp::AudioSource> audio(lp::World& w, const std::string& name,
                                        lp::ObjectRef parent) {
    lp::ObjectRef o = make(w, name, parent);
    auto& a = o->add_component<lp::AudioSource>();
    a.playOnAwake = false;
    a.loop = true;
    return o->get_shared<lp::AudioSource>();
  }
  static lp::Ref<lp::Text> text_widget(lp::World& w, const std::string& name,
                                       lp::ObjectRef parent) {
    lp::ObjectRef o = make(w, name, parent);
    o->add_component<lp::Text>();
    return o->get_shared<lp::Text>();
  }

  // Everything hangs below one root, which also carries the level's controllers. Objects are made
  // before the component that refers to them, so each reference can be filled in as the component
  // is added.
  void build_level(lp::World& w) {
    lp::ObjectRef root = make(w, "Level", {});
    lp::ObjectRef ui = make(w, "Canvas", root);
    lp::ObjectRef sound = make(w, "Sound", root);
    // Env and Cars start switched off, and so does each car below Cars: a car is active in the
    // scene only once both it and its parent are switched on.
    lp::ObjectRef env = make(w, "Env", root, false);
    lp::ObjectRef cars = make(w, "Cars", root, false);
    lp::ObjectRef levels = make(w, "Levels", root);
    lp::ObjectRef markers = make(w, "Markers", root);
    lp::ObjectRef course = make(w, "Course", root);

    // Ten level roots and their start markers, at x = 10 * level.
    auto& setup = root->add_component<LecelLoadController>();
    // Index i holds level i + 1: Level3 is levels[2], and its marker Pos3 stands at (30, 0, 5),
    // turned 90 degrees. The differing x tells a test which marker was used.
    for (int i = 0; i < kLevels; ++i) {
      setup.levels.push_back(make(w, "Level" + std::to_string(i + 1), levels));
      lp::ObjectRef m = make(w, "Pos" + std::to_string(i + 1), markers);
      m->set_position({10.0f * static_cast<float>(i + 1), 0.0f, 5.0f});
      m->set_rotation(lp::euler_degrees({0.0f, 90.0f, 0.0f}));
      setup.PlayerPos.push_back(m);
    }

    // The respawn marker starts away from every car.
    lp::ObjectRef respawn_marker = make(w, "RespawnMarker", root);
    respawn_marker->set_position({-50.0f, 0.0f, -50.0f});
    lp::ObjectRef respawn_button = make(w, "RespawnButton", ui, false);
    lp::ObjectRef particles = make(w, "Particles", root, false);
    lp::ObjectRef orbit = make(w, "FinishOrbatCam", root, false);
    lp::ObjectRef emoji = make(w, "Emoji", ui);
    emoji->add_component<lp::ParticleBurst>().effect = "emoji";
    lp::ObjectRef decorations = make(w, "Decorations", root);
    std::vector<lp::ObjectRef> finish;
    // The count comes from the controller's own constant, so the list keeps the length it
    // declares.
    for (int i = 0; i < PlayerController::kFinishDecorations; ++i) {
      finish.push_back(make(w, "Deco" + std::to_string(i), decorations, false));
    }
    lp::ObjectRef arm = make(w, "ArmLo", course);
    auto& animator = arm->add_component<lp::Animator>();
    lp::AnimationClip arm_up;
    arm_up.state = "ArmUp";
    animator.states.push_back(arm_up);

    auto& loader = root->add_component<LoadCAr>();
    for (int i = 0; i < kCars; ++i) {
      lp::ObjectRef car = make(w, "Car" + std::to_string(i), cars, false);
      // The cars stand in a row along z, from -20 for Car0 to -35 for Car3. With boxes 4.2 long
      // and 5 apart, 0.8 is left between neighbours, so they do not touch.
      car->set_position({0.0f, 0.0f, -20.0f - 5.0f * static_cast<float>(i)});
      auto& rb = car->add_component<lp::Rigidbody>();
      rb.mass = 1200.0f;
      car->add_component<lp::BoxCollider>().set_size({1.8f, 1.4f, 4.2f});
      // All four cars refer to the same particles, camera, emoji, decorations and arm, and below
      // to the same respawn marker and button. A change to one of these does not show by itself
      // which car made it.
      auto& pc = car->add_component<PlayerController>();
      pc.Particles = particles;
      pc.FinishOrbatCam = orbit;
      pc.Emojies = {emoji};
      pc.Finish = finish;
      pc.ArmLo = arm;
      auto& rs = car->add_component<RSpawnCar>();
      rs.P = respawn_marker;
      rs.REspawnButton = respawn_button;
      loader.Players.push_back(car);
    }

    // The course: a finish with its gate, obstacles, an arrow, a barrier,
    // a respawn point and a checkpoint.
    lp::ObjectRef fin = trigger(w, "Finish", "Finish", course, {100.0f, 0.0f, 100.0f});
    lp::ObjectRef gate = make(w, "Gate", fin);
    make(w, "Left", gate);
    make(w, "Right", gate);
    // The cones stand at x = 60, 65 and 70. Each volume is 2 wide, which leaves 3 between them, so
    // they can be touched one at a time.
    for (int i = 0; i < 3; ++i) {
      trigger(w, "Cone" + std::to_string(i), "Hit", course, {60.0f + 5.0f * i, 0.0f, 60.0f});
    }
    trigger(w, "Arrow", "Arrow", course, {70.0f, 0.0f, 0.0f});
    trigger(w, "Barrier", "Aim", course, {80.0f, 0.0f, 0.0f});
    lp::ObjectRef point = trigger(w, "Respawn1", "Respawn", course, {90.0f, 0.0f, 0.0f});
    // Only this respawn point is turned; Respawn2 keeps the default rotation, so the two differ in
    // heading as well as in place.
    point->set_rotation(lp::euler_degrees({0.0f, 45.0f, 0.0f}));
    trigger(w, "Respawn2", "Respawn", course, {95.0f, 0.0f, 10.0f});
    trigger(w, "Checkpoint", "Check", course, {110.0f, 0.0f, 0.0f});

    auto& g = root->add_component<GameManager>();
    // The three panels start switched off, so one that is on was opened by the code under test.
    g.CompletePanel = make(w, "CompletePanel", ui, false);
    g.PausePanel = make(w, "PausePanel", ui, false);
    g.failPanel = make(w, "FailPanel", ui, false);
    g.RccControls = make(w, "RccControls", ui);
    g.RccCamere = make(w, "RccCamera", root);
    g.GameMusic = audio(w, "GameMusic", sound);
    g.PanelsMusic = audio(w, "PanelsMusic", sound);
    g.click = audio(w, "Click", sound);
    g.finishMusic = audio(w, "FinishMusicSource", sound);
    g.hitt = audio(w, "HitSound", sound);
    // Not the same as finishMusic above, despite the name: that one is an audio source, this one a
    // plain object that starts switched off.
    g.Finishmusic = make(w, "FinishMusic", sound, false);
    g.LevelNumber = text_widget(w, "LevelNumber", ui);
    g.Hit = text_widget(w, "HitText", ui);
    // The conditional picks the member itself, not a copy, so the assignment fills it: i = 3 sets
    // Floor3.
    for (int i = 1; i <= 4; ++i) {
      lp::ObjectRef floor = make(w, "Floor" + std::to_string(i), root, false);
      (i == 1 ? g.Floor1 : i == 2 ? g.Floor2 : i == 3 ? g.Floor3 : g.Floor4) = floor;
    }
    g.Env = env;
    g.engineStart = make(w, "EngineStart", root, false);
    g.Cars = cars;
    g.Seat = 1;
    g.seatarrow = make(w, "SeatArrow", ui, false);
    g.AllUI = make(w, "AllUI", ui, false);
    g.enginebutton = make(w, "EngineButton", ui);
    lp::ObjectRef headlight = make(w, "Headlight", ui);
    headlight->add_component<lp::Image>();
    g.HealightBtn = headlight->get_shared<lp::Image>();
    g.Png = {{"light_off"}, {"light_low"}, {"light_high"}};

    lp::ObjectRef timer = make(w, "Timer", ui);
    // The Text has to be there before get_shared looks for it to fill levelTime.
    timer->add_component<lp::Text>();
    timer->add_component<TimeCounter>().levelTime = timer->get_shared<lp::Text>();
    // A Text of its own beside the counter, apart from HitText, which the GameManager holds.
    lp::ObjectRef hits = make(w, "Hits", ui);
    hits->add_component<lp::Text>();
    hits->add_component<HitCounter>();
  }
};

}  // namespace lplate::test
