// What the parking and traffic-school fixtures share: the splash scene's ad
// object over a recording ad manager (AdsFixture), the classes and systems
// a level scene needs, the menu's carry-over naming the level, and the
// small builders the level scenes made in code use.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/main_menu_controller.h"
#include "frontend/menu_carry_over.h"
#include "frontend/player_selection.h"
#include "levels/shared/levels_classes.h"
#include "platform/device/device.h"
#include "platform/device/device_classes.h"
#include "platform/media/media_classes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_scene.h"
#include "platform/vehicle/driving.h"
#include "tests/unit/ads/recording_ad_manager.h"

namespace lplate::test {

struct LevelFixture : AdsFixture {
  explicit LevelFixture(int level) {
    lp::register_media(registry);
    lp::register_physics(registry);
    lp::register_vehicle(registry);
    lp::register_device(registry);
    register_levels(registry);
    lp::install_physics(*world);
    lp::install_driving(*world);
    world->add_service(std::make_shared<lp::Device>());
    world->add_service<CarryOver>(std::make_shared<MenuCarryOver>());
    MainMenuController::Intance = std::make_shared<MainMenuController>();
    MainMenuController::Intance->leveslNo = level;
  }
  ~LevelFixture() {
    world.reset();
    registry.reset_class_refs();
    MainMenuController::Intance.reset();
    playerSelection::instance.reset();
  }

  // Boots through the splash's ad object into scene `index` and runs
  // `frames_after` frames there (1: every start step and the deferred setup).
  void enter_scene(int index, int frames_after) {
    boot();
    world->load_scene(index);
    frames(1 + frames_after);
    ASSERT_EQ(world->scene_index(), index);
  }

  lp::ObjectRef obj(const std::string& path) const {
    lp::ObjectRef o = world->find_path(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  // The ad calls since the last look, then forgets them.
  std::vector<std::string> take_calls() {
    auto out = manager().calls;
    manager().calls.clear();
    return out;
  }

 protected:
  static lp::ObjectRef make(lp::World& w, const std::string& name, lp::ObjectRef parent,
                            bool active = true) {
    lp::ObjectRef o = w.create_object(name, parent);
    o->set_active(active);
    return o;
  }
  // A trigger volume 2 x 1 x 2 m with `tag`, at `at`.
  static lp::ObjectRef trigger(lp::World& w, const std::string& name, const std::string& tag,
                               lp::ObjectRef parent, glm::vec3 at) {
    lp::ObjectRef o = make(w, name, parent);
    o->set_tag(tag);
    o->set_position(at);
    auto& box = o->add_component<lp::BoxCollider>();
    box.set_trigger(true);
    box.set_size({2.0f, 1.0f, 2.0f});
    return o;
  }
};

}  // namespace lplate::test
