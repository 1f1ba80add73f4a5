#include "platform/ui/rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/ui/ui_scale.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

constexpr ScreenRect kScreen{0, 0, kReferenceWidth, kReferenceHeight};
constexpr ScreenRect kNarrow{0, 0, 960, 720};  // a 4:3 tablet's, at the reference height

// A HUD as the game's scenes lay one out, every element anchored at the middle of the
// screen: a button in the top-left corner with its label, a title centred at the top, two
// buttons 10 px apart along the bottom edge (Brake near the middle, Go right of it), a
// counter at the top right, and a row of five map tiles across nearly the whole width.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                     "size": [0, 0]}], "children": [
    {"name": "Hud", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "size": [0, 0]}], "children": [
      {"name": "Pause", "components": [{"type": "Rect", "position": [-590, 320],
                                        "size": [80, 60]}, {"type": "Button"}],
       "children": [{"name": "Label", "components": [{"type": "Rect", "size": [80, 60]},
                                                     {"type": "Text", "text": "II"}]}]},
      {"name": "Title", "components": [{"type": "Rect", "position": [0, 320],
                                        "size": [300, 50]}, {"type": "Text", "text": "Level"}]},
      {"name": "Brake", "components": [{"type": "Rect", "position": [90, -300],
                                        "size": [100, 100]}, {"type": "Button"}]},
      {"name": "Go", "components": [{"type": "Rect", "position": [200, -300],
                                     "size": [100, 100]}, {"type": "Button"}]},
      {"name": "Coins", "components": [{"type": "Rect", "position": [500, 330],
                                        "size": [160, 40]}, {"type": "Text", "text": "0"}]}]},
    {"name": "Map", "active": false, "components": [{"type": "Rect", "anchorMin": [0, 0],
                                                     "anchorMax": [1, 1], "size": [0, 0]}],
     "children": [
      {"name": "Tile0", "components": [{"type": "Rect", "position": [-500, 0], "size": [200, 150]}]},
      {"name": "Tile1", "components": [{"type": "Rect", "position": [-250, 0], "size": [200, 150]}]},
      {"name": "Tile2", "components": [{"type": "Rect", "position": [0, 0], "size": [200, 150]}]},
      {"name": "Tile3", "components": [{"type": "Rect", "position": [250, 0], "size": [200, 150]}]},
      {"name": "Tile4", "components": [{"type": "Rect", "position": [500, 0], "size": [200, 150]}]}]}
  ]}]})";

struct UiFixture {
  Registry registry;
  Log log;
  std::unique_ptr<World> world;
  std::shared_ptr<UiScale> ui = std::make_shared<UiScale>();

  explicit UiFixture(float scale) {
    register_ui(registry);
    world = std::make_unique<World>(registry, log);
    ui->scale = scale;
    world->add_service(ui);
    world->set_scene_builder([](World& w, int) { return load_scene_text(w, kScene, "hud.json"); });
    EXPECT_TRUE(world->load_scene_now(0)) << log.lines().back().text;
  }
  const Rect& rect(const std::string& name) const {
    return *world->find_path("Canvas/" + name)->get_component<Rect>();
  }
  Placement at(const std::string& name, const ScreenRect& screen = kScreen) const {
    return rect(name).placement(screen);
  }
};

void expect_rect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.w, w, 0.01f);
  EXPECT_NEAR(r.h, h, 0.01f);
}

bool apart(const ScreenRect& a, const ScreenRect& b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

TEST(RectPlacement, AsDesignedEveryElementLiesWhereItsAnchorsPutIt) {
  const UiFixture f(1.0f);
  for (const char* name : {"Hud/Pause", "Hud/Pause/Label", "Hud/Title", "Hud/Go", "Map/Tile4"}) {
    const Placement p = f.at(name);
    expect_rect(p.rect, f.rect(name).designed_rect().x, f.rect(name).designed_rect().y,
                f.rect(name).designed_rect().w, f.rect(name).designed_rect().h);
    EXPECT_EQ(p.scale, 1.0f) << name;
  }
  expect_rect(f.at("Hud/Pause").rect, 10, 10, 80, 60);
}

// Larger, a corner's control grows from its corner and a centred title about the middle;
// a label takes its button's scale, so its text grows with it.
TEST(RectPlacement, LargerACornerControlGrowsFromItsCornerAndATitleAboutTheMiddle) {
  const UiFixture f(1.5f);
  expect_rect(f.at("Hud/Pause").rect, 15, 15, 120, 90);
  EXPECT_FLOAT_EQ(f.at("Hud/Pause").scale, 1.5f);
  expect_rect(f.at("Hud/Pause/Label").rect, 15, 15, 120, 90);
  EXPECT_FLOAT_EQ(f.at("Hud/Pause/Label").scale, 1.5f);
  expect_rect(f.at("Hud/Title").rect, 415, 22.5f, 450, 75);
}

// Brake grows about the middle and Go from the right edge, towards each other: they stop
// where their 10 px gap is gone (at 640/630), while the rest of the HUD takes 1.5.
TEST(RectPlacement, NeighboursGrowOnlyAsFarAsTheyStayClearOfEachOther) {
  const UiFixture f(1.5f);
  const Placement brake = f.at("Hud/Brake"), go = f.at("Hud/Go");
  EXPECT_TRUE(apart(brake.rect, go.rect));
  EXPECT_NEAR(brake.scale, 640.0f / 630.0f, 0.001f);
  EXPECT_NEAR(go.scale, 640.0f / 630.0f, 0.001f);
  EXPECT_TRUE(brake.rect.inside(kScreen));
  EXPECT_FLOAT_EQ(f.at("Hud/Coins").scale, 1.5f);
}

// The counter grows down from the top edge; a banner 10 px under it as designed stops it
// at 1.2 (its bottom edge at 50 px, 50 k at a scale k).
TEST(RectPlacement, AnElementStaysClearOfAKeptClearAreaItWasClearOf) {
  UiFixture f(1.5f);
  const ScreenRect banner{980, 60, 300, 50};
  f.ui->keep_clear = [banner](const ScreenRect&) { return std::vector<ScreenRect>{banner}; };
  const Placement coins = f.at("Hud/Coins");
  EXPECT_TRUE(apart(coins.rect, banner));
  EXPECT_NEAR(coins.scale, 1.2f, 0.001f);
  f.ui->keep_clear = nullptr;
  EXPECT_FALSE(apart(f.at("Hud/Coins").rect, banner));
}

// On a screen narrower than designed the map's row would run off both sides: its end
// tiles shrink until they fit (to 0.8 as designed), clear of their neighbours, as designed
// or larger.
TEST(RectPlacement, OnANarrowScreenARowShrinksToFitIt) {
  for (const float chosen : {1.0f, 1.5f}) {
    UiFixture f(chosen);
    f.world->find_path("Canvas/Map")->set_active(true);
    for (int i = 0; i < 5; ++i) {
      const std::string tile = "Map/Tile" + std::to_string(i);
      EXPECT_TRUE(f.at(tile, kNarrow).rect.inside(kNarrow)) << tile << " at " << chosen;
      if (i > 0) {
        const std::string before = "Map/Tile" + std::to_string(i - 1);
        EXPECT_TRUE(apart(f.at(before, kNarrow).rect, f.at(tile, kNarrow).rect)) << tile;
      }
    }
  }
  const UiFixture f(1.0f);
  f.world->find_path("Canvas/Map")->set_active(true);
  EXPECT_NEAR(f.at("Map/Tile0", kNarrow).scale, 0.8f, 0.001f);
  EXPECT_NEAR(f.at("Map/Tile4", kNarrow).scale, 0.8f, 0.001f);
  EXPECT_EQ(f.at("Map/Tile2", kNarrow).scale, 1.0f);
}

}  // namespace
}  // namespace lp::test
