// Test components that write what happens to them into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace lp::test {

// Records the order of engine callbacks as plain strings, so that a test can compare them with one
// expected vector. A Probe writes its label and the step into the journal its pointer names. A
// Fixture owns registry, log, journal and world together, and gives its journal to the probes made
// through its probe() helper. Its scene builder looks the requested index up in scenes, so a test
// pushes its builders before it loads.
struct Journal {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
};

// Every step appends "<name>.<step>" to the journal the test hands it.
class Probe : public Component {
 public:
  static constexpr std::string_view kClassName = "Probe";
  static void describe(ClassBuilder<Probe>& c) {
    c.field("label", &Probe::label);
    c.field("target", &Probe::target);
    c.field("count", &Probe::count);
    c.field("ratio", &Probe::ratio);
    c.field("flag", &Probe::flag);
    c.field("items", &Probe::items);
    c.op("Ping", &Probe::Ping);
    c.op("Add", &Probe::Add);
    c.op("Say", &Probe::Say);
    c.op("Boom", &Probe::Boom);
  }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void late_update() override { note("late"); }
  void on_enable() override { note("enable"); }
  void on_disable() override { note("disable"); }
  void on_destroy() override { note("destroy"); }

  void Ping() { note("Ping"); }
  void Add(int n) { count += n; }
  void Say(std::string s) { note("Say " + s); }
  void Boom() {
    note("Boom before");
    target->set_active(false);  // faults when target is unset
    note("Boom after");
  }

  // Silent while journal is null, as in a Probe built from scene text, since journal is not among
  // the described fields.
  void note(const std::string& step) {
    if (journal) journal->add(label + "." + step);
  }

  Journal* journal = nullptr;
  std::string label = "probe";
  ObjectRef target;
  int count = 0;
  float ratio = 0;
  bool flag = false;
  std::vector<int> items;
};

// A fresh world with Probe registered; scenes come from `scenes` by index.
struct Fixture {
  Registry registry;
  Log log;
  Journal journal;
  // Declared after registry, log and journal, so it is destroyed before them.
  std::unique_ptr<World> world;
  std::vector<std::function<void(World&)>> scenes;

  Fixture() {
    registry.add<Probe>();
    world = std::make_unique<World>(registry, log);
    // The lambda holds this, so a Fixture must stay where it was built.
    world->set_scene_builder([this](World& w, int i) {
      scenes.at(static_cast<std::size_t>(i))(w);
      return true;
    });
  }
  Probe& probe(ObjectRef o, std::string label) {
    auto& p = o->add_component<Probe>();
    p.journal = &journal;
    p.label = std::move(label);
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->step_frame(kHeadlessFrame);
  }
};

}  // namespace lp::test
