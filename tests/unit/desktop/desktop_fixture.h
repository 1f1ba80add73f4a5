// A world built from a scene text with the UI and media classes, and a
// Counter whose Ping operation buttons can bind; a game session that only
// steps such a world and keeps the app events it hears, for the window and
// shell around it to be tested; window places printed as their file holds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop/src/window_place.h"
#include "platform/engine/game_session.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/media/media_classes.h"
#include "platform/ui/widgets.h"

namespace lp {
// Failures name window places as the file holds them.
inline void PrintTo(const WindowPlace& place, std::ostream* out) {
  *out << format_window_place(place);
}
}  // namespace lp

namespace lp::test {

// last starts at -1 so that a Ping(0) can be told from no ping at all.
class Counter : public Component {
 public:
  static constexpr std::string_view kClassName = "Counter";
  static void describe(ClassBuilder<Counter>& c) { c.op("Ping", &Counter::Ping); }
  void Ping(int which) {
    last = which;
    ++pings;
  }
  int pings = 0;
  int last = -1;
};

struct DesktopFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;

  // Takes only the JSON array of objects and wraps it in the scene's outer object. The classes are
  // registered before the scene loads, since its text names components by type.
  explicit DesktopFixture(const std::string& objects_json) {
    register_ui(registry);
    register_media(registry);
    registry.add<Counter>();
    world = std::make_unique<World>(registry, log);
    const std::string scene = "{\"objects\": " + objects_json + "}";
    // The scene text is captured by value because the world keeps the builder after this
    // constructor's local is gone.
    world->set_scene_builder(
        [scene](World& w, int) { return load_scene_text(w, scene, "test.json"); });
    EXPECT_TRUE(world->load_scene_now(0)) << (log.lines().empty() ? "" : log.lines().back().text);
  }
  // Neither lookup checks for null: the path must exist, and for get the object must carry a T.
  Object& at(const char* path) { return *world->find_path(path); }
  template <class T>
  T& get(const char* path) {
    return *at(path).get_component<T>();
  }
};

class WorldSession final : public GameSession {
 public:
  explicit WorldSession(World& world) : world_(world) {}
  World& world() override { return world_; }
  void frame(Ticks real_dt) override { world_.step_frame(real_dt); }
  bool running() const override { return true; }
  bool quit_requested() const override { return false; }
  void apply_setting(const std::string&, const std::string&) override {}
  ObjectRef alias(const std::string&) override { return {}; }
  void app_event(AppEvent event) override { app_events.push_back(event); }

  std::vector<AppEvent> app_events;  // as the shell told them, in order

 private:
  World& world_;
};

}  // namespace lp::test
