// The palette of the colour cues: each cue names its role (stop, caution, go,
// info) and the palette in force (Presentation::colour_vision) gives its
// colour, so that scenes and game code say what a cue means, never which
// colour it is. Each kind of colour vision has its own palette whose roles
// stay apart as those eyes see them: red and green for typical vision,
// vermilion, yellow and blue where red and green look alike (deuteranopia,
// protanopia), red, pink and teal where blue and yellow do (tritanopia).
//
//   lp::cue_colours(lp::CueRole::kStop, p.colour_vision).plate  // behind white text
//   lp::cue_colours(lp::CueRole::kGo, p.colour_vision).ink      // a text or mark on the HUD
//
// Colour is never a cue's only sign: what shows a state in colour shows it in
// shape or text too.
#pragma once

#include <string_view>

#include "platform/engine/field_codec.h"
#include "platform/media/presentation.h"
#include "platform/ui/ui_codecs.h"

namespace lp {

enum class CueRole { kNone, kStop, kCaution, kGo, kInfo };

struct CueColours {
  Color plate;  // dark enough for white text on it (4.5:1)
  Color ink;    // light enough to read on the dark HUD backings (4.5:1)
};

// The role's colours in the palette for `vision`; kNone is white on both.
CueColours cue_colours(CueRole role, ColourVision vision);

// The role's name in scene files ("stop", "caution", "go", "info", "none"), and back; false
// for a name that is not a role.
const char* cue_role_name(CueRole role);
bool parse_cue_role(std::string_view name, CueRole& role);

template <>
struct FieldCodec<CueRole> {
  static void read(CueRole& f, const FieldSource& s);
  static Value get(CueRole f) { return std::string(cue_role_name(f)); }
  static void set(CueRole& f, const Value& v);
};

}  // namespace lp
