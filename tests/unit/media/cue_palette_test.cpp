#include "platform/media/cue_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/ui/contrast.h"

namespace lp::test {
namespace {

// How a dichromat sees a colour: the full-severity matrices of Machado, Oliveira and Fernandes
// (2009) on linear RGB, the usual simulation; identity for typical vision.
using Matrix = std::array<std::array<double, 3>, 3>;
Matrix simulation(ColourVision v) {
  switch (v) {
    case ColourVision::kDeuteranopia:
      return {{{0.367322, 0.860646, -0.227968},
               {0.280085, 0.672501, 0.047413},
               {-0.011820, 0.042940, 0.968881}}};
    case ColourVision::kProtanopia:
      return {{{0.152286, 1.052583, -0.204868},
               {0.114503, 0.786281, 0.099216},
               {-0.003882, -0.048116, 1.051998}}};
    case ColourVision::kTritanopia:
      return {{{1.255528, -0.076749, -0.178779},
               {-0.078411, 0.930809, 0.147602},
               {0.004733, 0.691367, 0.303900}}};
    case ColourVision::kTypical:
      break;
  }
  return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

double linear(float c) {
  return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of `c` as eyes of kind `v` see it.
std::array<double, 3> lab_seen(const Color& c, ColourVision v) {
  const std::array<double, 3> rgb = {linear(c.r), linear(c.g), linear(c.b)};
  const Matrix m = simulation(v);
  std::array<double, 3> s{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) s[i] += m[i][j] * rgb[j];
    s[i] = std::clamp(s[i], 0.0, 1.0);
  }
  const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// How far apart two colours look to eyes of kind `v` (CIE76 delta E: about 2 is the least
// seen, 50 and more tells kinds of colour apart).
double apart(const Color& a, const Color& b, ColourVision v) {
  const auto p = lab_seen(a, v), q = lab_seen(b, v);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

constexpr std::array<CueRole, 4> kRoles = {CueRole::kStop, CueRole::kCaution, CueRole::kGo,
                                           CueRole::kInfo};
constexpr std::array<ColourVision, 4> kVisions = {
    ColourVision::kTypical, ColourVision::kDeuteranopia, ColourVision::kProtanopia,
    ColourVision::kTritanopia};

// The HUD's dark backings that inks stand on (the rule card, the HUD's bars).
const Color kNavy{0x1d / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// In each palette, as the eyes it is for see it, every two roles look apart, and stop and go
// (the belt, a tick or a cross) far apart, in both tones.
TEST(CuePalette, RolesStayApartForTheEyesEachPaletteIsFor) {
  for (ColourVision v : kVisions) {
    for (std::size_t i = 0; i < kRoles.size(); ++i) {
      for (std::size_t j = i + 1; j < kRoles.size(); ++j) {
        const CueColours a = cue_colours(kRoles[i], v), b = cue_colours(kRoles[j], v);
        const std::string pair = std::string(cue_role_name(kRoles[i])) + "/" +
                                 cue_role_name(kRoles[j]) + " in palette " +
                                 std::to_string(static_cast<int>(v));
        EXPECT_GE(apart(a.plate, b.plate, v), 15.0) << pair << " plates";
        EXPECT_GE(apart(a.ink, b.ink, v), 15.0) << pair << " inks";
      }
    }
    const CueColours stop = cue_colours(CueRole::kStop, v), go = cue_colours(CueRole::kGo, v);
    EXPECT_GE(apart(stop.plate, go.plate, v), 50.0) << static_cast<int>(v);
    EXPECT_GE(apart(stop.ink, go.ink, v), 50.0) << static_cast<int>(v);
  }
}

// Why the palettes move: the typical red and green run together for red-green eyes.
TEST(CuePalette, TheTypicalStopAndGoRunTogetherForRedGreenEyes) {
  const CueColours stop = cue_colours(CueRole::kStop, ColourVision::kTypical);
  const CueColours go = cue_colours(CueRole::kGo, ColourVision::kTypical);
  for (ColourVision v : {ColourVision::kDeuteranopia, ColourVision::kProtanopia}) {
    EXPECT_LT(apart(stop.plate, go.plate, v), 25.0) << static_cast<int>(v);
  }
}

// A plate carries white text and an ink reads on the HUD's navy, in every palette.
TEST(CuePalette, EveryToneKeepsItsContrast) {
  for (ColourVision v : kVisions) {
    for (CueRole r : kRoles) {
      const CueColours c = cue_colours(r, v);
      EXPECT_GE(contrast_ratio(c.plate, kWhite), kTextContrast) << cue_role_name(r);
      EXPECT_GE(contrast_ratio(c.ink, kNavy), kTextContrast) << cue_role_name(r);
    }
  }
}

TEST(CuePalette, RoleNamesReadBackAndOthersAreRefused) {
  for (CueRole r :
       {CueRole::kNone, CueRole::kStop, CueRole::kCaution, CueRole::kGo, CueRole::kInfo}) {
    CueRole back = CueRole::kNone;
    ASSERT_TRUE(parse_cue_role(cue_role_name(r), back));
    EXPECT_EQ(back, r);
  }
  CueRole r = CueRole::kGo;
  EXPECT_FALSE(parse_cue_role("red", r));
  EXPECT_FALSE(parse_cue_role("Stop", r));
  EXPECT_EQ(r, CueRole::kGo);
}

}  // namespace
}  // namespace lp::test
