// The contrast report: the game played headless through every screen and
// panel a player meets (the consent form, the start-up meter, the main menu
// and its panels, both garages, the mode choice, both maps, the loading
// panel, a traffic-school level from its cutscene through its HUD, pause,
// fail and result, and a parking level likewise), and on each the contrast
// of every text and icon against what lies behind it (what the survey looks
// at is in platform/headless/src/contrast_survey.h).
#pragma once

#include <iosfwd>

namespace lplate {

// Writes "SCREEN ELEMENT text|icon RATIO" for each, then "contrast: N elements, M below" to
// `out`. Returns 0 when none is below its ratio (4.5:1 for a text, 3:1 for an icon), 1 when
// any is, 2 when the game could not be played to every screen (with the lines saying why on
// `err`).
int contrast_report(std::ostream& out, std::ostream& err);

}  // namespace lplate
