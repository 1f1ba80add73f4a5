/*
 * Checks which HUD elements an ad banner would cover on three screen shapes. A scene is assembled
 * as JSON text and loaded into a world, banners are described by slot, position and size, and the
 * overlaps found are flattened into one string, so that a single comparison covers slot, element
 * path, screen and order together. The expected strings run screen by screen, then banner by
 * banner, so a change of that order breaks the tests too.
 */
#include "platform/headless/src/banner_clearance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// A HUD with a button along the bottom edge, a blank text there, and a
// counter ("9") and its caption in the top right corner; then, when `panel`,
// a panel over all of it with one button in the middle.
std::string scene(bool panel) {
  // The text stops inside the Canvas's open "children" list, so that the panel can be added as a
  // further child before the brackets are closed.
  std::string objects = R"([
    {"name": "Canvas", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
     "children": [
      {"name": "Bottom", "components": [{"type": "Rect", "position": [0, -330], "size": [300, 60]},
                                        {"type": "Button"}]},
      {"name": "Blank", "components": [{"type": "Rect", "position": [0, -330], "size": [300, 60]},
                                       {"type": "Text", "text": "  "}]},
      {"name": "Corner", "components": [{"type": "Rect", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                         "position": [-60, -30], "size": [100, 40]},
                                        {"type": "Text", "text": "9"}]},
      {"name": "Caption", "components": [{"type": "Rect", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                          "position": [-60, -60], "size": [100, 20]},
                                         {"type": "Text", "text": "Coins"}]})";
  if (panel) {
    // The leading comma continues the children list. Coming last puts the panel over its siblings,
    // and alpha e6 (230 of 255) makes it about 90% opaque.
    objects += R"(,
      {"name": "Panel", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                                       {"type": "Image", "color": "#000000e6"}],
       "children": [{"name": "Middle", "components": [{"type": "Rect", "size": [300, 80]},
                                                      {"type": "Button"}]}]})";
  }
  // Closes the children list, the Canvas object and the list of root objects, in that order.
  return objects + "]}]";
}

BannerOnScreen banner(int slot, AdPosition position, AdSize size) {
  BannerOnScreen b;
  b.slot = slot;
  b.position = position;
  b.size = size;
  return b;
}

// Loads the scene afresh for each call and writes every overlap as "SLOT ELEMENT SCREEN; ". An
// empty string therefore means that no banner covers anything.
std::string overlaps_text(bool panel, const AdsScreen& ads) {
  Registry registry;
  register_ui(registry);
  Log log;
  World world(registry, log);
  const std::string text = "{\"objects\": " + scene(panel) + "}";
  world.set_scene_builder([text](World& w, int) { return load_scene_text(w, text, "test.json"); });
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void; the last log line
  // tells why a load failed.
  EXPECT_TRUE(world.load_scene_now(0)) << (log.lines().empty() ? "" : log.lines().back().text);
  std::string out;
  for (const BannerOverlap& o : banner_overlaps(world, ads)) {
    out += std::to_string(o.slot) + " " + o.element + " " + o.screen + "; ";
  }
  return out;
}

TEST(BannerClearance, NamesWhatEachBannerCoversOnEachScreen) {
  AdsScreen ads;
  ads.banners = {banner(1, AdPosition::kBottom, AdSize::anchored_adaptive(AdSize::kFullWidth)),
                 banner(2, AdPosition::kTopRight, AdSize::medium_rectangle())};
  EXPECT_EQ(overlaps_text(false, ads),
            "1 Canvas/Bottom 1280x720; 2 Canvas/Corner 1280x720; 2 Canvas/Caption 1280x720; "
            "1 Canvas/Bottom 4:3; 2 Canvas/Corner 4:3; 2 Canvas/Caption 4:3; "
            "1 Canvas/Bottom 19.5:9; 2 Canvas/Corner 19.5:9; 2 Canvas/Caption 19.5:9; ");
  // Banners elsewhere cover nothing; the blank text under the bottom one
  // shows nothing to cover.
  ads.banners = {banner(0, AdPosition::kTopLeft, AdSize::banner())};
  // The empty result also holds on the narrower and wider screens, since one call surveys all
  // three.
  EXPECT_EQ(overlaps_text(false, ads), "");
  ads.banners = {banner(0, AdPosition::kTop, AdSize::leaderboard())};
  EXPECT_EQ(overlaps_text(false, ads), "");
}

// ... except a counter, which players read through the panel.
TEST(BannerClearance, APanelsBackdropHidesWhatLiesUnderItButACounter) {
  AdsScreen ads;
  ads.banners = {banner(1, AdPosition::kBottom, AdSize::anchored_adaptive(AdSize::kFullWidth)),
                 banner(2, AdPosition::kCenter, AdSize::banner()),
                 banner(3, AdPosition::kTopRight, AdSize::medium_rectangle())};
  // Slot 1 is absent although it lies over Bottom, and Caption is absent although slot 3 lies over
  // it: the backdrop hides both. Middle is a child of the panel and so stays visible, and the "9"
  // in Corner is kept as a counter.
  EXPECT_EQ(overlaps_text(true, ads),
            "2 Canvas/Panel/Middle 1280x720; 3 Canvas/Corner 1280x720; "
            "2 Canvas/Panel/Middle 4:3; 3 Canvas/Corner 4:3; "
            "2 Canvas/Panel/Middle 19.5:9; 3 Canvas/Corner 19.5:9; ");
}

}  // namespace
}  // namespace lp::test
