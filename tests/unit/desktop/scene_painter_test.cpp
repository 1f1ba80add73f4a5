#include "platform/desktop/src/scene_painter.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/media/camera.h"

namespace lp::test {
namespace {

constexpr ScreenRect kPicture{0, 0, 1280, 720};

// The camera comes first and the objects are spliced in after its comma, so the argument must hold
// at least one object and no trailing comma.
std::string scene_with(const std::string& objects) {
  return R"([{"name": "Cam", "position": [0, 3, -10], "components": [{"type": "Camera"}]}, )" +
         objects + "]";
}

// The extra text lands right after the colour's closing quote, inside the component, so it has to
// begin with its own comma.
std::string box(const char* name, const char* pos, const char* color, const char* extra = "") {
  return std::string(R"({"name": ")") + name + R"(", "position": )" + pos +
         R"(, "components": [{"type": "Mesh", "shape": "box", "size": [2, 2, 2], "color": ")" +
         color + "\"" + extra + "}]}";
}

// Indices of the painted polygons whose colour's red, green or blue stands out.
std::vector<std::size_t> painted(const ScenePainter& p, int channel) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < p.polygons().size(); ++i) {
    const Color& c = p.polygons()[i].color;
    const float v[3] = {c.r, c.g, c.b};
    // Shading scales a colour's brightness, so the test is for one strong channel and two weak
    // ones rather than an exact match. The modulo wraps round: for channel 2 the others are 0 and
    // 1. Indices come out ascending, so front() is painted first and back() last.
    if (v[channel] > 0.3f && v[(channel + 1) % 3] < 0.1f && v[(channel + 2) % 3] < 0.1f) {
      out.push_back(i);
    }
  }
  return out;
}

// The camera pointer is dereferenced unchecked, so the scene needs an active, enabled camera.
ScenePainter paint(DesktopFixture& f) {
  ScenePainter p;
  p.paint(*f.world, *drawn_camera(*f.world), kPicture);
  return p;
}

TEST(ScenePainter, ABoxShowsItsFrontAndTopLitFromAboveAndNothingBehindTheEye) {
  DesktopFixture f(scene_with(box("A", "[0, 0, 0]", "#ff0000") + ", " +
                              box("Behind", "[0, 0, -20]", "#00ff00")));
  const ScenePainter p = paint(f);
  // Two faces of two triangles each; the back, bottom and sides turn away.
  std::vector<PaintedPolygon> faces;
  for (const PaintedPolygon& poly : p.polygons()) {
    if (poly.layer == PaintLayer::kScene) faces.push_back(poly);
  }
  ASSERT_EQ(faces.size(), 4u);
  EXPECT_TRUE(painted(p, 1).empty());
  float top = 0.0f, front = 1.0f;
  for (const PaintedPolygon& poly : faces) {
    top = std::max(top, poly.color.r);
    front = std::min(front, poly.color.r);
    for (std::size_t i = 0; i < poly.count; ++i) {
      const glm::vec2 v = p.vertices()[poly.first + i].position;
      EXPECT_TRUE(kPicture.contains(v.x, v.y)) << v.x << "," << v.y;
    }
  }
  EXPECT_GT(top, front);  // the light comes from above
}

TEST(ScenePainter, FarThingsComeFirstAndTheGroundLayerBeforeEverything) {
  // The ground is 60 deep and passes under both boxes, so some of its pieces are nearer to the eye
  // than the far box. Sorting by depth alone would paint those pieces after it.
  DesktopFixture f(scene_with(
      box("Near", "[0, 1, 0]", "#0000ff") + ", " + box("Far", "[1, 1, 20]", "#ff0000") + ", " +
      R"({"name": "Ground", "components": [{"type": "Mesh", "shape": "plane",
           "size": [60, 1, 60], "color": "#00ff00"}]})"));
  const ScenePainter p = paint(f);
  const auto near = painted(p, 2), far = painted(p, 0), ground = painted(p, 1);
  ASSERT_FALSE(near.empty());
  ASSERT_FALSE(far.empty());
  ASSERT_FALSE(ground.empty());
  // The last far polygon against the first near one proves the order for every pair.
  EXPECT_LT(far.back(), near.front());
  // Ground pieces nearer than the far box still go first.
  EXPECT_LT(ground.back(), far.front());
}

// Only as many triangles as the view needs: a plane in the ground layer is ordered by height,
// so it goes whole, while the same plane higher up is cut for the depth sort; a cylinder far
// away has fewer sides than the same one near the camera.
TEST(ScenePainter, DetailFollowsWhatTheViewNeeds) {
  auto count = [](const std::string& object) {
    DesktopFixture f(scene_with(object));
    return paint(f).polygons().size();
  };
  auto plane = [](const char* y) {
    return std::string(R"({"name": "P", "position": [0, )") + y +
           R"(, 30], "components": [{"type": "Mesh", "shape": "plane", "size": [20, 1, 20],
               "color": "#00ff00"}]})";
  };
  auto trunk = [](const char* z) {
    return std::string(R"({"name": "T", "position": [0, 1, )") + z +
           R"(], "components": [{"type": "Mesh", "shape": "cylinder", "size": [1, 2, 1],
               "color": "#885533"}]})";
  };
  EXPECT_EQ(count(plane("0.1")), 2u);
  EXPECT_GT(count(plane("2")), 2u);
  EXPECT_LT(count(trunk("150")), count(trunk("0")));
}

TEST(ScenePainter, InactiveObjectsAndDisabledMeshesAreNotDrawn) {
  // Both boxes stand where a box is known to be visible, so an empty result can come only from the
  // two switches: one on the object, the other on the component.
  DesktopFixture f(scene_with(box("Off", "[0, 0, 0]", "#ff0000") + ", " +
                              box("Disabled", "[0, 0, 0]", "#00ff00", R"(, "enabled": false)")));
  f.at("Off").set_active(false);
  EXPECT_TRUE(paint(f).polygons().empty());
}

// Each stripe piece is painted twice, plain and then with its pattern, on the same corners.
// Above the ground the two stay side by side for the depth sort; in the ground layer all
// the paint at one height comes after all its plain faces, in the same order.
TEST(ScenePainter, StripeFacesArePaintedPlainThenWithTheirPattern) {
  for (const char* y : {"2", "0"}) {
    SCOPED_TRACE(y);
    const bool ground = std::string(y) == "0";
    DesktopFixture f(scene_with(std::string(R"({"name": "Strip", "position": [0, )") + y +
                                R"(, 0], "components": [{"type": "Mesh", "shape": "plane",
        "size": [4, 1, 1], "color": "#203040", "texture": "arrows"}]})"));
    const ScenePainter p = paint(f);
    ASSERT_EQ(p.polygons().size(), 16u);  // 4 repeats x 2 triangles x (plain + stripes)
    for (std::size_t i = 0; i < 8; ++i) {
      const PaintedPolygon& plain = p.polygons()[ground ? i : 2 * i];
      const PaintedPolygon& stripes = p.polygons()[ground ? i + 8 : 2 * i + 1];
      EXPECT_TRUE(plain.stripes.empty());
      EXPECT_EQ(stripes.stripes, "arrows");
      EXPECT_GT(stripes.color.r, plain.color.r);  // light stripes on a dark strip
      EXPECT_EQ(stripes.first, plain.first);
    }
  }
}

// The two halves of a flat quad are sorted as one: sorted apart (each at its own mean
// depth: here the near half's is about a metre nearer), a neighbour's face would show
// through one half as a triangular sliver.
TEST(ScenePainter, AQuadsHalvesShareOneDepth) {
  DesktopFixture f(scene_with(R"({"name": "Shelf", "position": [0, 2, 0], "components": [
      {"type": "Mesh", "shape": "plane", "size": [4, 1, 4], "color": "#ff0000"}]})"));
  const ScenePainter p = paint(f);
  ASSERT_EQ(p.polygons().size(), 2u);
  EXPECT_FLOAT_EQ(p.polygons()[0].depth, p.polygons()[1].depth);
  EXPECT_GT(p.polygons()[0].depth, 9.0f);
  EXPECT_LT(p.polygons()[0].depth, 11.0f);
}

// A card on a shape's face (a quad on a child of the object with the shape: a wall's
// windows) is drawn after that face, even seen from above, where it lies low on the wall
// and so farther than the wall's middle; a quad of its own is left where the sort put it.
TEST(ScenePainter, ACardIsDrawnAfterTheFaceItLiesOn) {
  for (bool child : {true, false}) {
    SCOPED_TRACE(child);
    const std::string card = R"({"name": "Card", "position": [0, -1.5, -0.16],
        "components": [{"type": "Mesh", "shape": "quad", "size": [3, 0.8, 1],
                        "color": "#00ff00"}]})";
    const std::string wall = std::string(R"({"name": "Wall", "position": [0, 0, 0],
        "components": [{"type": "Mesh", "shape": "box", "size": [4, 4, 0.2],
                        "color": "#ff0000"}])") +
                             (child ? ", \"children\": [" + card + "]}" : "}, " + card);
    DesktopFixture f(R"([{"name": "Cam", "position": [0, 10, -3], "rotation": [60, 0, 0],
        "components": [{"type": "Camera"}]}, )" +
                     wall + "]");
    const ScenePainter p = paint(f);
    std::size_t last_front = 0, first_card = p.polygons().size();
    for (std::size_t i = 0; i < p.polygons().size(); ++i) {
      const PaintedPolygon& poly = p.polygons()[i];
      if (poly.color.g > 0.3f) first_card = std::min(first_card, i);
      if (poly.color.r > 0.3f && poly.normal.z < -0.9f) last_front = i;
    }
    ASSERT_LT(first_card, p.polygons().size());
    ASSERT_GT(last_front, 0u);
    if (child) {
      EXPECT_GT(first_card, last_front);
    } else {
      EXPECT_LT(first_card, last_front);  // the far-to-near sort alone: hidden
    }
  }
}

// A ground texture is laid in tiles painted once each, with no plain face under them,
// at the mip level their size on screen asks for: near tiles sharp, far ones coarser.
TEST(ScenePainter, GroundTexturesAreTiledAndFarTilesTakeCoarserLevels) {
  DesktopFixture f(scene_with(R"({"name": "Road", "position": [0, 0, 40], "components": [
      {"type": "Mesh", "shape": "plane", "size": [10, 1, 100], "color": "#404040",
       "texture": "asphalt"}]})"));
  ScenePainter p;
  p.set_look({.ground = true});
  p.paint(*f.world, *drawn_camera(*f.world), kPicture);
  int nearest = 99, farthest = -1;
  float near_depth = 1e9f, far_depth = 0;
  for (const PaintedPolygon& poly : p.polygons()) {
    ASSERT_EQ(poly.stripes, "asphalt");
    ASSERT_EQ(poly.layer, PaintLayer::kGround);
    if (poly.depth < near_depth) near_depth = poly.depth, nearest = poly.level;
    if (poly.depth > far_depth) far_depth = poly.depth, farthest = poly.level;
  }
  EXPECT_GT(p.polygons().size(), 24u);  // 8 m tiles: 2 across, 13 along
  EXPECT_GE(nearest, 0);
  EXPECT_GT(farthest, nearest + 2);
  ScenePainter plain;  // by default, without the ground's grain
  plain.paint(*f.world, *drawn_camera(*f.world), kPicture);
  for (const PaintedPolygon& poly : plain.polygons()) {
    EXPECT_TRUE(poly.stripes.empty());
    EXPECT_EQ(poly.level, -1);
  }
}

// A tile near the eye is cut into smaller ones (SDL lays a texture linearly over the
// picture, which bends it across a big near tile); the same ground far off is not.
TEST(ScenePainter, GroundTilesNearTheEyeAreCutSmaller) {
  auto tiles = [](const char* z) {
    DesktopFixture f(scene_with(std::string(R"({"name": "Yard", "position": [0, 0, )") + z +
                                R"(], "components": [{"type": "Mesh", "shape": "plane",
        "size": [16, 1, 16], "color": "#404040", "texture": "asphalt"}]})"));
    ScenePainter p;
    p.set_look({.ground = true});
    p.paint(*f.world, *drawn_camera(*f.world), kPicture);
    return p.polygons().size();
  };
  EXPECT_EQ(tiles("80"), 8u);  // 2 x 2 tiles of 8 m, whole
  EXPECT_GT(tiles("0"), 40u);
}

// One texel a pixel is level 0; each doubling of the texels a pixel a level more, taken
// along the direction the picture squeezes most (halved, where the other is finer); a
// sliver seen edge on takes the coarsest.
TEST(ScenePainter, MipLevelFollowsTexelsAPixel) {
  const glm::vec2 uv[3] = {{0, 0}, {1, 0}, {0, 1}};
  struct Case {
    glm::vec2 b, c;  // where uv (1, 0) and (0, 1) show, with (0, 0) at the origin
    int level;
  } cases[] = {
      {{256, 0}, {0, 256}, 0},  // 1 texel a pixel
      {{512, 0}, {0, 512}, 0},  // magnified
      {{64, 0}, {0, 64}, 2},    // 4 a pixel
      {{256, 0}, {0, 16}, 3},   // squeezed 16 times one way: half that, 8
      {{256, 0}, {0, 1}, 7},    // 256 one way, 1 the other: geometric mean 16, half 128
      {{2, 0}, {0, 2}, 7},      // 128 a pixel
      {{1, 0}, {0, 1}, 8},      // at most the coarsest
      {{1, 0}, {2, 0}, 8},      // edge on
  };
  for (const Case& c : cases) {
    const glm::vec2 at[3] = {{0, 0}, c.b, c.c};
    EXPECT_EQ(mip_level(at, uv, {256, 256}, 8), c.level) << c.b.x << " " << c.c.y;
  }
}

TEST(ScenePainter, TextInTheSceneSitsAtItsObjectAndShrinksWithDistance) {
  // All three objects are at the eye's height of 3 and at x 0, so those in front project to the
  // picture's centre. Near is 10 away and Far is 40, which makes Far's text a quarter as high;
  // Back is behind the eye and is left out.
  DesktopFixture f(scene_with(
      R"({"name": "Near", "position": [0, 3, 0], "components": [{"type": "Text3D", "text": "A", "size": 0.3}]},
         {"name": "Far", "position": [0, 3, 30], "components": [{"type": "Text3D", "text": "B", "size": 0.3}]},
         {"name": "Back", "position": [0, 3, -30], "components": [{"type": "Text3D", "text": "C"}]})"));
  const ScenePainter p = paint(f);
  ASSERT_EQ(p.texts().size(), 2u);
  EXPECT_EQ(p.texts()[0].text, "B");  // far first
  EXPECT_EQ(p.texts()[1].text, "A");
  EXPECT_NEAR(p.texts()[1].center.x, 640.0f, 1e-3f);
  EXPECT_NEAR(p.texts()[1].center.y, 360.0f, 1e-3f);
  EXPECT_NEAR(p.texts()[0].height * 4.0f, p.texts()[1].height, 1e-3f);  // 40 vs 10 away
}

TEST(ScenePainter, TextCloseToTheCameraStopsGrowingAndFadesOut) {
  const float h = kPicture.h;
  struct Case {
    float natural, height, alpha;
  };
  // Below kNearTextMax of the picture height nothing changes. Beyond it the height is held there
  // and alpha falls linearly to 0 at kNearTextGone, so the midpoint gives 0.5; past that, alpha
  // stays at 0 and does not go negative.
  for (const Case& c :
       {Case{20.0f, 20.0f, 1.0f}, Case{kNearTextMax * h, kNearTextMax * h, 1.0f},
        Case{(kNearTextMax + kNearTextGone) * 0.5f * h, kNearTextMax * h, 0.5f},
        Case{kNearTextGone * h, kNearTextMax * h, 0.0f}, Case{5.0f * h, kNearTextMax * h, 0.0f}}) {
    // Starts outside the valid range, so a call that failed to set alpha would be noticed.
    float alpha = -1.0f;
    EXPECT_NEAR(near_text_height(c.natural, h, alpha), c.height, 1e-3f) << c.natural;
    EXPECT_NEAR(alpha, c.alpha, 1e-4f) << c.natural;
  }
  // A sign right in front of the eye is not painted at all.
  DesktopFixture f(scene_with(
      R"({"name": "Close", "position": [0, 3, -9], "components": [{"type": "Text3D", "text": "A"}]})"));
  EXPECT_TRUE(paint(f).texts().empty());
}

// Out of doors the sky comes first, then the ground, then the shadows of what stands on it,
// then the things themselves; far ground takes on the haze, near ground none.
TEST(ScenePainter, SkyThenGroundThenShadowsThenWhatStandsAndHazeGrowsWithDistance) {
  DesktopFixture f(
      R"([{"name": "Cam", "position": [0, 3, -10], "components": [{"type": "Camera", "sky": true}]},
          {"name": "Ground", "components": [{"type": "Mesh", "shape": "plane",
           "size": [400, 1, 400], "color": "#00ff00"}]}, )" +
      box("Standing", "[0, 1, 0]", "#ff0000") + "]");
  const ScenePainter p = paint(f);
  std::vector<PaintLayer> order;
  for (const PaintedPolygon& poly : p.polygons()) {
    if (order.empty() || order.back() != poly.layer) order.push_back(poly.layer);
  }
  EXPECT_EQ(order, (std::vector<PaintLayer>{PaintLayer::kSky, PaintLayer::kGround,
                                            PaintLayer::kShadow, PaintLayer::kScene}));
  float nearest = 1.0f, farthest = 0.0f;
  for (const PaintedPolygon& poly : p.polygons()) {
    if (poly.layer != PaintLayer::kGround) continue;
    for (std::size_t i = 0; i < poly.count; ++i) {
      nearest = std::min(nearest, p.vertices()[poly.first + i].haze);
      farthest = std::max(farthest, p.vertices()[poly.first + i].haze);
    }
  }
  EXPECT_EQ(nearest, 0.0f);
  EXPECT_GT(farthest, 0.5f);
  // The haze is the sky's colour at the horizon, not the bare background.
  const Camera& cam = *f.at("Cam").get_component<Camera>();
  EXPECT_GT(p.haze_color().r, cam.background.r);
  // Each part of the look can be left out; the shapes stay as they were.
  for (int off = 0; off < 3; ++off) {
    ScenePainter plainer;
    WorldLook look;
    (off == 0 ? look.sky : off == 1 ? look.shadows : look.halos) = false;
    plainer.set_look(look);
    plainer.paint(*f.world, *drawn_camera(*f.world), kPicture);
    auto count = [](const ScenePainter& sp, PaintLayer layer) {
      return std::count_if(sp.polygons().begin(), sp.polygons().end(),
                           [&](const PaintedPolygon& poly) { return poly.layer == layer; });
    };
    EXPECT_EQ(count(plainer, PaintLayer::kSky) == 0, off == 0) << off;
    EXPECT_EQ(count(plainer, PaintLayer::kShadow) == 0, off == 1) << off;
    EXPECT_EQ(count(plainer, PaintLayer::kScene), count(p, PaintLayer::kScene)) << off;
  }
  // Indoors: no sky, and things fade to the background itself.
  f.at("Cam").get_component<Camera>()->sky = false;
  const ScenePainter indoors = paint(f);
  EXPECT_NE(indoors.polygons().front().layer, PaintLayer::kSky);
  EXPECT_EQ(indoors.haze_color().r, cam.background.r);
}

// A lit lamp shows its own colour on every face, unshaded, with a halo drawn over it.
TEST(ScenePainter, AGlowingMeshIsUnshadedAndHasAHalo) {
  DesktopFixture f(scene_with(box("Lamp", "[0, 0, 0]", "#ff2020", R"(, "glow": true)")));
  const ScenePainter p = paint(f);
  int halos = 0;
  for (const PaintedPolygon& poly : p.polygons()) {
    if (poly.stripes == "glow") {
      ++halos;
      EXPECT_EQ(&poly, &p.polygons().back());  // over the lamp
      continue;
    }
    if (poly.layer != PaintLayer::kScene) continue;
    EXPECT_FLOAT_EQ(poly.color.r, 1.0f);
    EXPECT_NEAR(poly.color.g, 0x20 / 255.0f, 1e-4f);
  }
  EXPECT_EQ(halos, 1);
  ScenePainter without;
  without.set_look({.halos = false});
  without.paint(*f.world, *drawn_camera(*f.world), kPicture);
  EXPECT_TRUE(std::none_of(without.polygons().begin(), without.polygons().end(),
                           [](const PaintedPolygon& poly) { return poly.stripes == "glow"; }));
}

TEST(DrawnCamera, TheHighestDepthOfTheEnabledActiveCamerasWins) {
  // D and E have the highest depth but start out of the running, D through its object and E
  // through its component.
  DesktopFixture f(R"([
      {"name": "A", "components": [{"type": "Camera", "depth": 1}]},
      {"name": "B", "components": [{"type": "Camera", "depth": 5}]},
      {"name": "C", "components": [{"type": "Camera", "depth": 5}]},
      {"name": "D", "active": false, "components": [{"type": "Camera", "depth": 9}]},
      {"name": "E", "components": [{"type": "Camera", "depth": 9, "enabled": false}]}])");
  // Looks the camera up afresh on each call, so it follows the changes below; with no usable
  // camera the pointer is null and the name comes back empty.
  auto drawn = [&] { return drawn_camera(*f.world) ? drawn_camera(*f.world)->owner().name() : ""; };
  EXPECT_EQ(drawn(), "B");  // equal depths: the first in hierarchy order
  f.at("D").set_active(true);
  EXPECT_EQ(drawn(), "D");
  // D has to go off again before B, or its depth of 9 would hide the fallback to C.
  f.at("D").set_active(false);
  f.at("B").set_active(false);
  EXPECT_EQ(drawn(), "C");
  f.at("C").get_component<Camera>()->set_enabled(false);
  EXPECT_EQ(drawn(), "A");
  f.at("A").set_active(false);
  EXPECT_EQ(drawn(), "");
}

}  // namespace
}  // namespace lp::test
