/*
 * Checks the contrast ratio reported for each text and icon of a HUD against what is drawn behind
 * it. Small JSON builders nest labels in plates, the survey helper loads the result into a world
 * and flattens the reported elements into one string, and the tests compare that string whole. An
 * element that should be left out is thus proved by its absence. The ratios follow the WCAG
 * formula (lighter + 0.05) / (darker + 0.05), which runs from 1 to 21.
 */
#include "platform/headless/src/contrast_survey.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/registry.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/world.h"
#include "platform/media/media_classes.h"
#include "platform/ui/widgets.h"

namespace lp::test {
namespace {

// A small HUD of one element on what it stands on, with or without a camera behind it; the
// survey's lines, "ELEMENT text|icon RATIO; ..." (a "*" after one below its ratio).
std::string survey(const std::string& canvas_children, const std::string& more_roots = "") {
  // The registry and the log are declared before the world that refers to them, so they are
  // destroyed after it.
  Registry registry;
  register_ui(registry);
  register_media(registry);
  Log log;
  World world(registry, log);
  // more_roots goes in front of the Canvas in the same list, so when it isn't empty it must end
  // with a comma.
  const std::string text =
      R"({"objects": [)" + more_roots +
      R"({"name": "Canvas", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}],
         "children": [)" +
      canvas_children + "]}]}";
  world.set_scene_builder([text](World& w, int) { return load_scene_text(w, text, "test.json"); });
  EXPECT_TRUE(world.load_scene_now(0)) << (log.lines().empty() ? "" : log.lines().back().text);
  std::string out;
  for (const ContrastElement& e : contrast_survey(world)) {
    // The star marks an element below the ratio its kind needs, so the tests check the verdict as
    // well as the number.
    out += contrast_line(e) + (e.below() ? "*" : "") + "; ";
  }
  return out;
}

// An Image of 300 by 80 with children drawn over it. `more` is pasted into the component list
// after the Image, so it must start with a comma; `children` is the bare content of a JSON list.
std::string plate(const std::string& name, const std::string& sprite, const std::string& color,
                  const std::string& children = "", const std::string& more = "") {
  return R"({"name": ")" + name +
         R"(", "components": [{"type": "Rect", "position": [0, 0], "size": [300, 80]},
            {"type": "Image", "sprite": ")" +
         sprite + R"(", "color": ")" + color + R"("})" + more + R"(], "children": [)" + children +
         "]}";
}

// A text of the plate's own size, so that a plate around it lies behind the whole of it. The
// outline key is written only when one is given.
std::string label(const std::string& color, const std::string& outline = "") {
  return R"({"name": "Label", "components": [{"type": "Rect", "size": [300, 80]},
            {"type": "Text", "text": "Play", "color": ")" +
         color + R"(")" + (outline.empty() ? "" : R"(, "outline": ")" + outline + R"(")") + "}]}";
}

TEST(ContrastSurvey, ReadsEachTextAndIconAgainstWhatIsDrawnBehindIt) {
  struct Case {
    const char* what;
    std::string canvas;
    const char* lines;
  };
  // Without a camera the backdrop counts as black, so white reads (1 + 0.05) / 0.05 = 21. A white
  // plate at alpha 80 (128 of 255) over black gives a grey of luminance about 0.216, and white on
  // it 1.05 / 0.266 = 3.95, under the 4.5 that text needs. The two cases expecting "" use colours
  // that would fail if they were counted: #333333 on black is about 1.66 and #eeeeee on white
  // about 1.16. A "button" or "panel" image gets no icon line of its own, unlike the star and the
  // arrows.
  const Case cases[] = {
      {"white on black: the most there is", label("#ffffff"), "Canvas/Label text 21.00; "},
      {"the grey just too light for text, on a white plate",
       plate("Plate", "button", "#ffffff", label("#777777")), "Canvas/Plate/Label text 4.48*; "},
      {"the lightest grey that passes", plate("Plate", "button", "#ffffff", label("#767676")),
       "Canvas/Plate/Label text 4.54; "},
      {"a plate at half its alpha lets the black through: white text on grey",
       plate("Plate", "panel", "#ffffff80", label("#ffffff")), "Canvas/Plate/Label text 3.95*; "},
      {"a colour word paints the plate: white on the red paint",
       plate("Plate", "button_red", "#ffffff", label("#ffffff")),
       "Canvas/Plate/Label text 4.20*; "},
      {"an outline is what the letters are read against",
       plate("Plate", "button", "#ffffff", label("#ffffff", "#000000")),
       "Canvas/Plate/Label text 21.00; "},
      {"an icon needs 3:1: a mid grey star on black passes", plate("Star", "star", "#808080"),
       "Canvas/Star icon 5.32; "},
      {"an icon on a plate of nearly its colour does not: the lit state's yellow on amber",
       plate("Dark", "arrow_left_outline", "#ffb703ff",
             plate("Lit", "arrow_left_yellow", "#ffffff")),
       "Canvas/Dark icon 12.03; Canvas/Dark/Lit icon 1.20*; "},
      {"a panel's backdrop hides what lies under it",
       label("#333333") + "," +
           R"({"name": "Panel", "components": [{"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
              {"type": "Image", "sprite": "panel", "color": "#000000e6"}]})",
       ""},
      {"an image that is not shown is nothing behind the text",
       R"({"name": "Plate", "components": [{"type": "Rect", "size": [300, 80]},
          {"type": "Image", "sprite": "button", "color": "#ffffff", "shown": false}],
          "children": [)" +
           label("#ffffff") + "]}",
       "Canvas/Plate/Label text 21.00; "},
      {"a button that cannot be pressed is left out, with its label",
       plate("Locked", "button", "#ffffff", label("#eeeeee"),
             R"(, {"type": "Button", "interactable": false})"),
       ""},
  };
  for (const Case& c : cases) EXPECT_EQ(survey(c.canvas), c.lines) << c.what;
}

// Out of doors the sky lies behind the top of the picture and the ground behind the bottom;
// each is taken at its darkest and its lightest.
TEST(ContrastSurvey, TakesTheSkyOrTheGroundBehindTheHudAtTheirWorse) {
  // The text ends with a comma because the survey helper puts the Canvas right after it.
  const std::string world = R"(
    {"name": "Camera", "position": [0, 2, 0], "components": [{"type": "Camera", "fov": 60, "background": "#8ecae6ff", "sky": true}]},
    {"name": "Asphalt", "components": [{"type": "Mesh", "shape": "plane", "size": [8, 1, 60], "color": "#3d405bff"}]},
    {"name": "Grass", "components": [{"type": "Mesh", "shape": "plane", "size": [200, 1, 200], "color": "#6a994eff"}]},
    {"name": "Line", "components": [{"type": "Mesh", "shape": "box", "size": [0.2, 0.05, 60], "color": "#ffffffff"}]},)";
  // Builds a white label at height y from the middle of the canvas: 200 puts it over the sky, -200
  // over the ground.
  auto at = [](int y) {
    return R"({"name": "Label", "components": [{"type": "Rect", "position": [0, )" +
           std::to_string(y) +
           R"(], "size": [300, 60]}, {"type": "Text", "text": "Go", "color": "#ffffff"}]})";
  };
  // White over the sky's horizon (the lightest of the sky) is hardly there; over the
  // grass (lighter than the asphalt; the thin line is no ground) it is not enough either.
  EXPECT_EQ(survey(at(200), world), "Canvas/Label text 1.44*; ");
  EXPECT_EQ(survey(at(-200), world), "Canvas/Label text 3.34*; ");
}

}  // namespace
}  // namespace lp::test
