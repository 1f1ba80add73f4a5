#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// Counts the calls its click bindings make.
class Counter : public Component {
 public:
  static constexpr std::string_view kClassName = "Counter";
  static void describe(ClassBuilder<Counter>& c) { c.op("Ping", &Counter::Ping); }
  void Ping() { ++pings; }
  int pings = 0;
};

struct ButtonFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;

  explicit ButtonFixture(const std::string& scene) {
    register_ui(registry);
    registry.add<Counter>();
    world = std::make_unique<World>(registry, log);
    world->set_scene_builder(
        [scene](World& w, int) { return load_scene_text(w, scene, "buttons.json"); });
    EXPECT_TRUE(world->load_scene_now(0)) << log.lines().back().text;
  }
  Button& button(const char* path) { return *world->find_path(path)->get_component<Button>(); }
  int pings() { return world->find_path("A")->get_component<Counter>()->pings; }
  int errors(const std::string& line) { return log.count(line); }
};

// Found by fuzzing the scene loader: buttons whose bindings click each
// other recursed until the stack ran out.
TEST(Button, ClickThatComesBackToTheSameButtonIsRefusedWithOneLine) {
  ButtonFixture f(R"({"objects": [
    {"name": "A", "components": [{"type": "Counter"}, {"type": "Button", "onClick": [
      ["A", "Counter.Ping"], ["B", "Button.Click"]]}]},
    {"name": "B", "components": [{"type": "Button", "onClick": [
      ["A", "Button.Click"], ["A", "Counter.Ping"]]}]}]})");
  EXPECT_TRUE(f.button("A").click());
  EXPECT_EQ(f.pings(), 2);  // A's own binding, then B's; B's click of A is refused
  EXPECT_EQ(f.errors("Button A: a click binding clicks this button again"), 1);

  // The refusal ends with the click: the next click runs all its bindings again.
  EXPECT_TRUE(f.button("A").click());
  EXPECT_EQ(f.pings(), 4);
  EXPECT_EQ(f.errors("Button A: a click binding clicks this button again"), 2);
}

TEST(Button, ClickingItselfRunsTheOtherBindingsOnce) {
  ButtonFixture f(R"({"objects": [
    {"name": "A", "components": [{"type": "Counter"}, {"type": "Button", "onClick": [
      ["A", "Button.Click"], ["A", "Counter.Ping"]]}]}]})");
  EXPECT_TRUE(f.button("A").click());
  EXPECT_EQ(f.pings(), 1);
  EXPECT_EQ(f.errors("Button A: a click binding clicks this button again"), 1);
}

}  // namespace
}  // namespace lp::test
