/*
 * Checks how scenes are built from JSON: what a valid text produces, the single log line each kind
 * of mistake gives, the limit on nesting, and the reuse of a parsed file by later loads. Most
 * tests go through load(), which puts load_scene_text behind the world's scene builder and runs a
 * real scene load, so the results are read from the fixture's world and log. The last test uses
 * scene_file_builder with files on disk instead. Tests that go on after a refused scene do so in a
 * new Fixture, because the world that refused it stays failed.
 */
#include "platform/engine/scene_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "probe.h"

namespace lp::test {
namespace {

// The builder left in the world refers to the caller's text, which may be gone once this returns,
// so load again only through another load(). No file is read: test.json is just the name that
// messages begin with. The scene index is ignored.
bool load(Fixture& f, const std::string& text) {
  f.world->set_scene_builder([&](World& w, int) { return load_scene_text(w, text, "test.json"); });
  return f.world->load_scene_now(0);
}

// The component on Root names Root/Panel, which the text describes only further on, so the
// reference can be settled only after Panel has been made.
TEST(SceneFile, BuildsTreeBindsFieldsAndResolvesForwardPaths) {
  Fixture f;
  ASSERT_TRUE(load(f, R"({"objects": [
    {"name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Probe", "label": "root", "target": "Root/Panel", "count": 7,
                     "ratio": 0.5, "flag": true, "items": [1, 2, 3]}],
     "children": [{"name": "Panel", "active": false}]}
  ]})"))
      << f.log.lines().back().text;
  ObjectRef root = f.world->find_path("Root");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(to_euler_degrees(root->rotation()).y, 90.0f, 1e-3);
  Probe* p = root->get_component<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "root");
  EXPECT_EQ(p->target, f.world->find_path("Root/Panel"));
  // Panel is inactive, and the reference finds it all the same.
  EXPECT_FALSE(p->target->active_self());
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->ratio, 0.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->items, (std::vector<int>{1, 2, 3}));
}

// One faulty text with the exact log line it must give. The field what also becomes the name of
// the test, so it has to differ from case to case.
struct BadCase {
  const char* what;
  const char* text;
  const char* line;
};

// Each case runs as a test of its own with a new Fixture, so a world failed by one case never
// meets the next.
class SceneFileErrors : public testing::TestWithParam<BadCase> {};

TEST_P(SceneFileErrors, FailWithFilePathAndExpectationInOneLineAndLeaveNothing) {
  Fixture f;
  EXPECT_FALSE(load(f, GetParam().text));
  // An ASSERT, since the next line reads the first entry, which must exist.
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].text, GetParam().line);
  // Objects that were sound must go too: in the case of the ambiguous reference all three objects
  // are well formed and only the target is wrong.
  EXPECT_EQ(f.world->object_count(), 0u);
  EXPECT_TRUE(f.world->scene_failed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    testing::Values(
        BadCase{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
            "test.json: /objects/0/components/0/count: expected a 32-bit integer, got \"three\""},
        BadCase{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 3}]}]})",
                "test.json: /objects/0/components/0/cuont: expected a field of Probe, got unknown "
                "field \"cuont\""},
        BadCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "A/Nope"}]}]})",
            "test.json: /objects/0/components/0/target: expected a path to an object of this "
            "scene, got \"A/Nope\""},
        BadCase{
            "ambiguous reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "B"}]}, {"name": "B"}, {"name": "B"}]})",
            "test.json: /objects/0/components/0/target: expected a path naming one object (\"B\" "
            "names 2), got \"B\""},
        BadCase{"unknown class",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "test.json: /objects/0/components/0/type: expected a known component class, got "
                "\"Nope\""},
        BadCase{"bad pose",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "position": [1, 2]}]}]})",
                "test.json: /objects/0/children/0/position: expected an array of 3 numbers, got an "
                "array"},
        BadCase{"missing name", R"({"objects": [{"tag": "X"}]})",
                "test.json: /objects/0/name: expected a string, got null"},
        BadCase{
            "unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})",
            "test.json: /objects/0/colour: expected name, tag, active, position, rotation, scale, "
            "components or children, got unknown key \"colour\""},
        BadCase{"syntax", "{\"objects\": [\n{\"name\": }]}",
                "test.json: line 2: expected valid JSON, got a syntax error"},
        // Found by fuzzing: nlohmann raises this one as out_of_range, which
        // once escaped the loader and ended the game.
        BadCase{"number beyond double",
                "{\"objects\": [\n{\"name\": \"A\", \"position\": [1e999, 0, 0]}]}",
                "test.json: line 2: expected valid JSON, got a number out of range"},
        BadCase{
            "int overflow",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 4294967296}]}]})",
            "test.json: /objects/0/components/0/count: expected a 32-bit integer, got 4294967296"}),
    [](const testing::TestParamInfo<BadCase>& i) {
      // Test names may hold only letters, digits and underscores, so "wrong type" becomes
      // wrong_type. Two cases that end up with the same name would clash.
      std::string n = i.param.what;
      // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
      // hence the cast.
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

// Once the game declares its tags, a misspelt one (a rule that would never
// fire) is refused with the scene, in one line naming it; the declared tags
// and the default load.
TEST(SceneFile, RefusesATagTheGameDoesNotKnow) {
  Fixture f;
  // Declared before the load, because the tags in the text are checked against the registry while
  // the scene is built. Untagged is not in the list and still passes.
  f.registry.add_tags(std::array{"Finish"});
  ASSERT_TRUE(load(f, R"({"objects": [{"name": "Bay", "tag": "Finish"},
                                       {"name": "Lane", "tag": "Untagged"}]})"));
  EXPECT_TRUE(f.log.lines().empty());
  Fixture g;
  g.registry.add_tags(std::array{"Finish"});
  EXPECT_FALSE(load(g, R"({"objects": [
    {"name": "Bay", "tag": "Finish"},
    {"name": "Cones", "children": [{"name": "A", "tag": "Hitt"}]}
  ]})"));
  ASSERT_EQ(g.log.lines().size(), 1u);
  EXPECT_EQ(g.log.lines()[0].text,
            "test.json: /objects/1/children/0/tag: expected a tag the game knows (a misspelt rule "
            "never fires), got \"Hitt\"");
  // Bay came before the fault and has a declared tag, yet it is not there: the scene is refused as
  // a whole.
  EXPECT_FALSE(g.world->find_path("Bay"));
}

// Objects nested `depth` deep, each the only child of the one above.
std::string nested(int depth) {
  // Each "]}" in the second loop closes one list of children and the object around it; the last
  // one closes the list of objects and the document. The innermost object has an empty list of
  // children.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "A", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// A file nested thousands deep once ran the loader out of stack.
TEST(SceneFile, NestingIsLimitedTo128Objects) {
  {
    Fixture f;
    EXPECT_TRUE(load(f, nested(128)));
    EXPECT_EQ(f.world->object_count(), 128u);
  }
  Fixture f;
  EXPECT_FALSE(load(f, nested(5000)));
  // The message points at the first object that is too deep, not at the deepest. /objects/0 is the
  // first level and the loop adds 128 more, which makes the 129th object.
  std::string pointer = "/objects/0";
  for (int i = 1; i < 129; ++i) pointer += "/children/0";
  ASSERT_EQ(f.log.lines().size(), 1u);
  EXPECT_EQ(f.log.lines()[0].text,
            "test.json: " + pointer + ": expected objects nested at most 128 deep, got deeper");
  EXPECT_EQ(f.world->object_count(), 0u);
}

// What a scene built from a file shows, object by object, for comparing two builds.
std::string describe_scene(World& w) {
  // Positions are world positions, so a parent's pose and scale show as well: C at local z 1 under
  // B, scaled by 2, is written with z 2. Height, rotation and the scale itself are left out, so
  // two builds differing only there would compare equal.
  std::string out;
  w.for_each_object([&](Object& o) {
    const glm::vec3 p = o.position();
    out += o.path() + " " + o.tag() + (o.active_self() ? " on" : " off") + " at " +
           std::to_string(p.x) + "," + std::to_string(p.z) + ";";
    for (const auto& c : o.components()) {
      if (auto* probe = dynamic_cast<Probe*>(c.get())) {
        // The target is written as a path, not as a handle, because two builds hold different
        // objects and only their paths can match.
        out += " Probe " + probe->label + (probe->enabled() ? "" : " disabled") + " -> " +
               (probe->target ? probe->target->path() : "none") + " " +
               std::to_string(probe->count) + ";";
      }
    }
  });
  return out;
}

// A file is read and parsed at its first load; later loads build the same
// scene afresh from what that load kept, with object fields naming the new
// objects. A file that failed is read again at its next load.
TEST(SceneFile, BuilderParsesAFileOnceAndBuildsItAgainFromWhatItKept) {
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lp_scene_file_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path good = dir / "good.json";
  const std::filesystem::path bad = dir / "bad.json";
  const auto write = [](const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before a loader can open it.
    std::ofstream(file, std::ios::trunc) << text;
  };
  write(good, R"({"objects": [
    {"name": "A", "tag": "Player", "position": [1, 0, 2], "components": [
      {"type": "Probe", "label": "a", "target": "B/C", "count": 3},
      {"type": "Probe", "enabled": false, "label": "off", "target": null}]},
    {"name": "B", "active": false, "scale": [2, 2, 2], "children": [
      {"name": "C", "rotation": [0, 90, 0], "position": [0, 0, 1]}]}]})");
  write(bad, R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");

  // A file's place in the list is its scene index: good is 0 and bad is 1.
  const SceneBuilder builder = scene_file_builder({good, bad});  // copies share what it kept
  Fixture f;
  f.registry.add_tags(std::vector<std::string_view>{"Player"});
  f.world->set_scene_builder(builder);
  ASSERT_TRUE(f.world->load_scene_now(0)) << f.log.lines().back().text;
  const std::string first = describe_scene(*f.world);
  const ObjectRef first_c = f.world->find_path("B/C");
  // The text on disk can no longer be parsed, so a later load that went back to the file would
  // fail.
  write(good, "no longer a scene");
  // Two more loads, not one: a build that used up or altered what was kept might still get the
  // second right and fail at the third.
  for (int load = 2; load <= 3; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    ASSERT_TRUE(f.world->load_scene_now(0));
    EXPECT_EQ(describe_scene(*f.world), first);
    // The handle from the first build must go missing, which shows that the objects were made anew
    // and not carried over.
    EXPECT_FALSE(first_c);
    Probe* a = f.world->find_path("A")->get_component<Probe>();
    // Compared with the C of this load: a target kept from the first build would name an object
    // that is gone.
    EXPECT_EQ(a->target, f.world->find_path("B/C"));
  }
  EXPECT_TRUE(f.log.lines().empty());

  // A failed load leaves its world failed; the mended file loads in a world of its own.
  EXPECT_FALSE(f.world->load_scene_now(1));
  // The three good loads logged nothing, so this one line belongs to the failed load.
  EXPECT_EQ(f.log.lines().size(), 1u);
  write(bad, R"({"objects": [{"name": "Mended"}]})");
  Fixture g;
  // The same builder goes into the new world, along with whatever it holds about the failed file.
  // The load succeeds only if that failure was not kept.
  g.world->set_scene_builder(builder);
  EXPECT_TRUE(g.world->load_scene_now(1));
  EXPECT_TRUE(g.world->find_path("Mended"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lp::test
