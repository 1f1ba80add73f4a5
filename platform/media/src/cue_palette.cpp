#include "platform/media/cue_palette.h"

#include <array>
#include <string>
#include <utility>

namespace lp {

namespace {

constexpr Color hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
          1.0f};
}

// Rows in CueRole's order after kNone: stop, caution, go, info; each a plate and an ink.
using Palette = std::array<CueColours, 4>;

// Red, amber, green and blue.
constexpr Palette kTypical = {{{hex(0xc62828), hex(0xff7a7a)},
                               {hex(0x9a5b00), hex(0xffb703)},
                               {hex(0x2e7d32), hex(0x52e08a)},
                               {hex(0x1565c0), hex(0x8ecae6)}}};
// Where red and green look alike (both kinds): vermilion, yellow (a dark olive plate, apart
// from the vermilion in lightness) and sky blue, as the lamps' palettes; info is grey, not a
// second blue.
constexpr Palette kRedGreen = {{{hex(0xb85000), hex(0xff9a3c)},
                                {hex(0x4d4400), hex(0xf8f000)},
                                {hex(0x0b62b5), hex(0x56b4e9)},
                                {hex(0x5c5c5c), hex(0xdddddd)}}};
// Where blue and yellow look alike: red, magenta and teal; info is grey.
constexpr Palette kBlueYellow = {{{hex(0xc62828), hex(0xff7a7a)},
                                  {hex(0x680060), hex(0xe080f0)},
                                  {hex(0x00796b), hex(0x00d0b8)},
                                  {hex(0x424242), hex(0xdddddd)}}};

constexpr std::array<std::pair<CueRole, const char*>, 5> kRoleNames = {{
    {CueRole::kNone, "none"},
    {CueRole::kStop, "stop"},
    {CueRole::kCaution, "caution"},
    {CueRole::kGo, "go"},
    {CueRole::kInfo, "info"},
}};

}  // namespace

CueColours cue_colours(CueRole role, ColourVision vision) {
  if (role == CueRole::kNone) return {};
  const Palette& palette = vision == ColourVision::kTypical      ? kTypical
                           : vision == ColourVision::kTritanopia ? kBlueYellow
                                                                 : kRedGreen;
  return palette[static_cast<std::size_t>(role) - 1];
}

const char* cue_role_name(CueRole role) {
  for (const auto& [r, name] : kRoleNames) {
    if (r == role) return name;
  }
  return "?";
}

bool parse_cue_role(std::string_view name, CueRole& role) {
  for (const auto& [r, n] : kRoleNames) {
    if (name == n) {
      role = r;
      return true;
    }
  }
  return false;
}

void FieldCodec<CueRole>::read(CueRole& f, const FieldSource& s) {
  if (!parse_cue_role(s.as_string(), f)) s.fail("one of none, stop, caution, go, info");
}

void FieldCodec<CueRole>::set(CueRole& f, const Value& v) {
  const std::string* name = v.as<std::string>();
  if (!name || !parse_cue_role(*name, f)) wrong_kind("a cue role", v);
}

}  // namespace lp
