// libFuzzer target: the input is a scene file, loaded into a fresh world
// that knows the UI widgets and one component with a field of every kind
// the codecs read. Beyond the sanitizers it checks the loader's contract: a
// file either loads, or fails with exactly one error line and leaves no
// object behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_codecs.h"
#include "platform/ui/widgets.h"

namespace lp::fuzz {
namespace {

// One field of each kind a scene file can bind.
class Probe : public Component {
 public:
  static constexpr std::string_view kClassName = "Probe";
  static void describe(ClassBuilder<Probe>& c) {
    c.field("count", &Probe::count);
    c.field("ratio", &Probe::ratio);
    c.field("flag", &Probe::flag);
    c.field("label", &Probe::label);
    c.field("offset", &Probe::offset);
    c.field("size", &Probe::size);
    c.field("tint", &Probe::tint);
    c.field("icon", &Probe::icon);
    c.field("target", &Probe::target);
    c.field("caption", &Probe::caption);
    c.field("items", &Probe::items);
    c.field("names", &Probe::names);
    c.field("targets", &Probe::targets);
    c.field("path", &Probe::path);
    c.op("Ping", &Probe::Ping);
    c.op("Add", &Probe::Add);
  }
  void Ping() { ++count; }
  void Add(int n) { count += n; }

  int count = 0;
  float ratio = 0.0f;
  bool flag = false;
  std::string label;
  glm::vec3 offset{0.0f};
  glm::vec2 size{0.0f};
  Color tint;
  SpriteName icon;
  ObjectRef target;
  Ref<Text> caption;
  std::vector<int> items;
  std::vector<std::string> names;
  std::vector<ObjectRef> targets;
  std::vector<glm::vec3> path;
};

[[noreturn]] void broken(const char* what, const Log& log) {
  std::fprintf(stderr, "scene loader contract broken: %s\n", what);
  for (const LogLine& l : log.lines()) std::fprintf(stderr, "  log: %s\n", l.text.c_str());
  std::abort();
}

}  // namespace
}  // namespace lp::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lp;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Registry registry;
  register_ui(registry);
  registry.add<fuzz::Probe>();
  Log log;
  World world(registry, log);
  world.set_scene_builder([text](World& w, int) { return load_scene_text(w, text, "fuzz.json"); });
  const bool loaded = world.load_scene_now(0);
  if (!loaded) {
    if (log.lines().size() != 1) fuzz::broken("a failed load logs exactly one line", log);
    if (world.object_count() != 0) fuzz::broken("a failed load leaves no object", log);
    return 0;
  }
  for (const LogLine& l : log.lines()) {
    if (l.level == LogLevel::kError) fuzz::broken("a scene that loads logs no error", log);
  }
  // The first frames start every component and click every button, which
  // reaches the bound objects and operations.
  world.step_frame(kHeadlessFrame);
  for (Component* c : world.components_of(registry.of<Button>())) static_cast<Button*>(c)->click();
  world.step_frame(kHeadlessFrame);
  return 0;
}
