// The back key in a level: the controller's pause, its resume while the
// pause panel is up, nothing once the level has ended or in the menus.
#include "platform/desktop/src/back_key.h"

#include <gtest/gtest.h>

#include "platform/engine/registry.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"

namespace lp::test {
namespace {

// A level controller of the traffic-school kind, as far as the back key
// sees it: its panels and its pause and resume.
class GamePlayController : public Component {
 public:
  static constexpr std::string_view kClassName = "GamePlayController";
  static void describe(ClassBuilder<GamePlayController>& c) {
    c.field("PausePanel", &GamePlayController::PausePanel);
    c.field("FailPanel", &GamePlayController::FailPanel);
    c.op("Pause", &GamePlayController::Pause);
    c.op("Resume", &GamePlayController::Resume);
  }
  void Pause() {
    ++pauses;
    PausePanel->set_active(true);
  }
  void Resume() {
    ++resumes;
    PausePanel->set_active(false);
  }
  ObjectRef PausePanel;
  ObjectRef FailPanel;
  int pauses = 0, resumes = 0;
};

constexpr const char* kLevel = R"({"objects": [
  {"name": "Controller", "components": [
     {"type": "GamePlayController", "PausePanel": "Pause", "FailPanel": "Fail"}]},
  {"name": "Pause", "active": false},
  {"name": "Fail", "active": false}]})";
constexpr const char* kMenu = R"({"objects": [{"name": "Menu"}]})";

struct LevelFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;
  explicit LevelFixture(const char* scene) {
    registry.add<GamePlayController>();
    world = std::make_unique<World>(registry, log);
    world->set_scene_builder(
        [scene](World& w, int) { return load_scene_text(w, scene, "level.json"); });
    EXPECT_TRUE(world->load_scene_now(0));
  }
  GamePlayController& controller() {
    return *world->find_path("Controller")->get_component<GamePlayController>();
  }
};

TEST(BackKey, PausesARunningLevelAndResumesIt) {
  LevelFixture f(kLevel);
  EXPECT_TRUE(press_back(*f.world));
  EXPECT_EQ(f.controller().pauses, 1);
  EXPECT_TRUE(f.world->find_path("Pause")->active_in_hierarchy());
  EXPECT_TRUE(press_back(*f.world));
  EXPECT_EQ(f.controller().resumes, 1);
  EXPECT_FALSE(f.world->find_path("Pause")->active_in_hierarchy());
}

TEST(BackKey, DoesNothingOnAnEndedLevelOrInTheMenu) {
  LevelFixture level(kLevel);
  level.world->find_path("Fail")->set_active(true);
  EXPECT_FALSE(press_back(*level.world));
  EXPECT_EQ(level.controller().pauses, 0);

  LevelFixture menu(kMenu);
  EXPECT_FALSE(press_back(*menu.world));
  EXPECT_TRUE(menu.log.lines().empty());
}

}  // namespace
}  // namespace lp::test
