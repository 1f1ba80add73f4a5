/*
 * Checks how reference text is parsed and then resolved against a running game. The parse table
 * calls parse_reference alone; the fixture starts a TestSession on the menu scene, resolves a text
 * there and reduces the outcome to one string that a table can compare. The later tests first
 * change the world: they destroy an object, load scene 1, add a second Keeper or start a new
 * session. The expected paths and values come from the scenes made in TestGame::build, so the two
 * must change together.
 */
#include "platform/headless/src/reference.h"

#include <gtest/gtest.h>

#include "test_game.h"

namespace lp::test {
namespace {

struct ParseRefCase {
  std::string text;
  std::string error;  // empty: it reads
};

TEST(ReferenceSyntax, ReadsEveryFormAndRefusesBrokenOnes) {
  const std::vector<ParseRefCase> cases = {
      {"Keeper", ""},
      {"Keeper.items[2]", ""},
      {"Keeper.target>0^", ""},
      {"tag:Star#2>1", ""},
      {"path:Canvas/Panel>0", ""},
      {"car>0", ""},
      {"cart", ""},  // a class named cart, not the car
      {"", "expected Class, Class.field, tag:NAME, path:A/B/C or car"},
      {"3D", "expected Class, Class.field, tag:NAME, path:A/B/C or car"},
      {"Keeper.", "a field name must follow Keeper."},
      {"Keeper[0]", "[i] picks an element of an array field, Class.field[i]"},
      {"Keeper.items>0[1]", "[i] picks an element of an array field, Class.field[i]"},
      {"Keeper.items[x]", "[ needs an index and ], [0]"},
      {"Keeper.items[1", "[ needs an index and ], [0]"},
      {"Keeper>", "> needs a child index, >0"},
      {"Keeper.a.b", "unexpected '.' after Keeper.a"},
      {"tag:", "tag: needs a tag name"},
      {"tag:Star#0", "the k in tag:NAME#k is a whole number from 1"},
      {"tag:Star#x", "the k in tag:NAME#k is a whole number from 1"},
      {"path:", "path: needs object names, A/B/C"},
      {"path:A//B", "a path has a name between every two slashes"},
  };
  for (const auto& c : cases) {
    // A fresh string per case; its content is compared only when the text is refused, so what it
    // holds after a success is left open.
    std::string error;
    const auto ref = parse_reference(c.text, error);
    EXPECT_EQ(ref.has_value(), c.error.empty()) << c.text;
    if (!ref) {
      EXPECT_EQ(error, c.error) << c.text;
    }
  }
}

class ReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }
  // Runs from SetUp and again where a test wants a second run. The old session must be gone before
  // the new one is built: ~TestSession clears the class-wide references, so in the other order it
  // would wipe the one the new Keeper had just taken.
  void start() {
    session_.reset();
    SessionConfig config;
    config.data_dir = game_.scratch() / "data";
    session_ = std::make_unique<TestSession>(game_, config, log_);
  }
  // A text that does not parse fails the test without stopping it, and the parse error travels on
  // in the returned Resolved.
  Resolved resolve(const std::string& text) {
    std::string error;
    const auto ref = parse_reference(text, error);
    EXPECT_TRUE(ref) << text << ": " << error;
    return ref ? lp::resolve(*ref, session_->world(), *session_) : Resolved{{}, error};
  }
  // The path of the object `text` names, or the reason it names none.
  std::string named(const std::string& text) {
    // A reference can resolve without naming an object: Keeper.items[1] is the number 20, so it
    // comes out as "no object: 20" and not as an error.
    const Resolved r = resolve(text);
    if (!r.ok()) return "error: " + r.error;
    Object* o = r.target.object.get();
    return o ? o->path() : "no object: " + r.target.value.to_string();
  }
  World& world() { return session_->world(); }

  TestGame game_;
  Log log_;
  // Declared last so that it is destroyed first: ~TestSession still writes to game_, and its world
  // was given log_.
  std::unique_ptr<TestSession> session_;
};

struct ResolveCase {
  std::string text;
  std::string named;
};

// Child indexes count from 0 in creation order: Panel gets Play, Bonus and Hidden, so >2 is Hidden
// and >9 is refused. The k of a tag counts from 1.
TEST_F(ReferenceTest, ResolvesEveryFormInTheMenuScene) {
  const std::vector<ResolveCase> cases = {
      {"Keeper", "Game"},
      {"Keeper.target", "Canvas/Panel"},
      {"Keeper.label", "Canvas/Title"},  // a widget field names the widget's object
      {"Keeper.panels[1]", "Canvas/Title"},
      {"Keeper.target>0", "Canvas/Panel/Play"},
      {"Keeper.target>2", "Canvas/Panel/Hidden"},  // inactive children count too
      {"Keeper.target^", "Canvas"},
      {"path:Canvas/Panel/Play^^", "Canvas"},
      {"path:Canvas/Panel/Hidden", "Canvas/Panel/Hidden"},
      {"tag:Manager", "Game"},
      {"tag:Star", "Star1"},
      {"tag:Star#2", "Star3"},  // Star2 is inactive
      {"Keeper.coins", "no object: 0"},
      {"Keeper.items[1]", "no object: 20"},
      {"Keeper.icon", "no object: sprite coin"},
      {"tag:Star#3", "error: fewer than 3 active objects tagged Star"},
      {"tag:Nope", "error: no active object tagged Nope"},
      {"path:Canvas/Nope", "error: no object at path Canvas/Nope"},
      {"Keeper.nope", "error: Keeper has no field nope"},
      {"Keeper.items[3]", "error: Keeper.items has 3 elements"},
      {"Keeper.coins[0]", "error: Keeper.coins is 0, not an array"},
      {"Keeper.coins>0", "error: Keeper.coins is 0, not an object"},
      {"Keeper.panels[0]>9", "error: object Canvas/Panel has 3 children"},
      {"path:Canvas^", "error: object Canvas is a root object"},
      {"Canvas", "error: no class Canvas"},
      {"Ticker", "error: no live Ticker"},
      {"car", "error: no car in the game now"},
  };
  for (const auto& c : cases) EXPECT_EQ(named(c.text), c.named) << c.text;
}

TEST_F(ReferenceTest, AFieldHoldingAMissingObjectSaysSo) {
  // The field was set to Panel when the scene was built and nobody updates it here. The message
  // blames the field, not the >0 step after it.
  world().destroy(world().find_path("Canvas/Panel"));
  EXPECT_EQ(named("Keeper.target>0"), "error: Keeper.target is a missing object");
}

TEST_F(ReferenceTest, CarAndSeveralLiveComponentsInTheGameScene) {
  world().load_scene(1);
  // load_scene needs this frame before the new scene can be looked up, unlike the load_scene_now
  // in TestSession's constructor.
  world().step_frame(kHeadlessFrame);
  EXPECT_EQ(named("car"), "Car");
  EXPECT_EQ(named("car>0"), "Car/Wheel");
  EXPECT_EQ(named("Ticker"), "error: 2 live Ticker and no class-wide reference");
  EXPECT_EQ(named("Keeper"), "error: no live Keeper");
}

TEST_F(ReferenceTest, TheClassWideReferenceWinsOverSeveralLiveOnes) {
  ObjectRef second = world().create_object("Second");
  second->add_component<Keeper>();  // its awake() takes the class-wide reference
  EXPECT_EQ(named("Keeper"), "Second");
  // Keepers on Game and Second are both alive, so with the reference gone nothing decides between
  // them.
  Keeper::Instance.reset();
  EXPECT_EQ(named("Keeper"), "error: 2 live Keeper and its class-wide reference unset");
}

TEST_F(ReferenceTest, AReferenceLeftFromAnEarlierRunIsNotFollowed) {
  const auto earlier = Keeper::Instance;
  ASSERT_TRUE(earlier);
  start();                     // a new run of the game; the old world is gone
  // Must follow start(), where ending the old session clears the reference and the new menu scene
  // sets it again.
  Keeper::Instance = earlier;  // as if the app had not cleared it
  const Resolved r = resolve("Keeper");
  // An assertion that stops the test, because the lines below use r.target.component.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_NE(r.target.component, earlier.get());
  EXPECT_EQ(&r.target.component->world(), &world());
  Keeper::Instance.reset();
}

}  // namespace
}  // namespace lp::test
