/*
 * Builds the scenes the runner's tests play and runs script text against them. Running a script
 * writes its text to a file and gives run_script a factory; each session that factory makes opens
 * its store, registers the scene builder and loads scene 0. Sessions refer back to the TestGame
 * that made them and leave counts and data directories there for the test to check, so it must
 * outlive them.
 */
#include "test_game.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lp::test {

namespace {

ObjectRef make(World& w, const std::string& name, ObjectRef parent = {}) {
  return w.create_object(name, parent);
}

// The click names its class and operation as text, so these strings have to match the names
// registered in describe(), not the C++ identifiers.
Button& button(ObjectRef o, ObjectRef target, const std::string& cls, const std::string& op,
               OpArg arg = {}) {
  auto& b = o->add_component<Button>();
  b.onClick.push_back(ClickBinding{target, cls, op, std::move(arg)});
  return b;
}

}  // namespace

TestGame::TestGame() {
  register_ui(registry);
  registry.add<Keeper>();
  registry.add<Ticker>();
  registry.add<Loader>();
  script_ = scratch_.path() / "test.auto";
}

bool TestGame::build(World& w, int index) {
  if (index == 0) {
    ObjectRef game = make(w, "Game");
    game->set_tag("Manager");
    auto& keeper = game->add_component<Keeper>();
    auto& loader = game->add_component<Loader>();
    // Copied when the scene is built, so a test sets menu_next before its run; at -1
    // Loader::start() begins no sequence.
    loader.next = menu_next;

    ObjectRef canvas = make(w, "Canvas");
    ObjectRef title = make(w, "Title", canvas);
    title->add_component<Text>().text = "Main Menu";
    ObjectRef panel = make(w, "Panel", canvas);
    button(make(w, "Play", panel), game, "Keeper", "Add", 5);
    button(make(w, "Bonus", panel), game, "Keeper", "Add", 1);
    ObjectRef hidden = make(w, "Hidden", panel);
    button(hidden, game, "Keeper", "Rename", std::string("hidden"));
    hidden->set_active(false);
    button(make(w, "Locked", canvas), game, "Keeper", "Reset").interactable = false;
    button(make(w, "Twin1", canvas), game, "Keeper", "Ready", true);
    button(make(w, "Twin2", canvas), game, "Keeper", "Ready", true);
    // Panel is the parent of Play, Bonus and Hidden, so this one click switches off the object
    // they all hang from.
    button(make(w, "Back", canvas), panel, "Object", "SetActive", false);
    auto& slider = make(w, "Volume", canvas)->add_component<Slider>();
    slider.value = 0.5f;
    auto& image = make(w, "Icon", canvas)->add_component<Image>();
    image.sprite.name = "coin";
    make(w, "Sign", canvas)->add_component<Text3D>().text = "Welcome";
    for (const char* name : {"Star1", "Star2", "Star3"}) make(w, name)->set_tag("Star");
    // Three objects carry the tag but one is inactive, so a lookup that counts inactive objects
    // differs from one that skips them.
    w.find_path("Star2")->set_active(false);

    keeper.target = panel;
    keeper.label = title->get_shared<Text>();
    keeper.panels = {panel, title};
    return true;
  }
  if (index == 1) {
    ObjectRef car = make(w, "Car");
    make(w, "Wheel", car);
    make(w, "TickA")->add_component<Ticker>();
    make(w, "TickB")->add_component<Ticker>();
    return true;
  }
  w.log().error("scene " + std::to_string(index) + ": no such scene");
  return false;
}

TestSession::TestSession(TestGame& game, const SessionConfig& config, Log& log)
    : game_(game), quit_(std::make_shared<QuitSwitch>()) {
  ++game_.sessions_alive;
  game_.data_dirs.push_back(config.data_dir);
  world_ = std::make_unique<World>(game_.registry, log);
  world_->add_service(std::shared_ptr<Store>(Store::open(config.data_dir, log)));
  world_->add_service(quit_);
  // Set before load_scene_now(0), which needs the builder to make the scene; the services go in
  // earlier for the same reason, so components find them.
  world_->set_scene_builder([this](World& w, int i) { return game_.build(w, i); });
  for (const auto& [key, value] : config.settings) log.info("setting " + key + "=" + value);
  world_->load_scene_now(0);
}

// As the app ends: the world goes, then the class-wide references.
TestSession::~TestSession() {
  // Read before the reset, since the count goes with the world. Keeper::Instance is static and
  // would otherwise carry over into the next session, hence the registry call afterwards.
  game_.last_frame_count = world_->time().frame_count;
  world_.reset();
  game_.registry.reset_class_refs();
  --game_.sessions_alive;
}

SessionFactory TestGame::factory() {
  return [this](const SessionConfig& config, Log& log) -> std::unique_ptr<GameSession> {
    return std::make_unique<TestSession>(*this, config, log);
  };
}

int TestGame::run(const std::string& script, std::string& output, std::filesystem::path data_dir) {
  return run_as(script, output, std::move(data_dir), false);
}

int TestGame::run_windowed(const std::string& script, std::string& output) {
  return run_as(script, output, {}, true);
}

// The inner block closes the stream, so the whole script is on disk before run_script opens it.
// Each run overwrites the same file.
int TestGame::run_as(const std::string& script, std::string& output, std::filesystem::path data_dir,
                     bool windowed) {
  {
    std::ofstream out(script_, std::ios::binary | std::ios::trunc);
    out << script;
  }
  RunnerOptions options;
  options.script = script_.string();
  options.data_dir = std::move(data_dir);
  options.windowed = windowed;
  std::ostringstream out;
  const int status = run_script(options, factory(), out);
  output = out.str();
  return status;
}

std::string TestGame::at(int line) const {
  return script_.string() + ":" + std::to_string(line);
}

}  // namespace lp::test
