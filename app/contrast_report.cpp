#include "app/contrast_report.h"

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/lplate_session.h"
#include "platform/headless/runner.h"
#include "platform/media/presentation.h"

namespace lplate {

namespace {

// The way through the game, as a script (docs/automation.md); each `contrast` line surveys the
// screen as it stands. It is played once in each colour-vision palette, which the player picks
// where the line @palette stands (kPaletteStep, as often as the palette's place in
// lp::ColourVision). The parking level ends with a hit, so that its result shows a star
// not earned. No interstitial fills, so that no full-screen ad covers a screen; the
// consent form is asked for on this first run and left on screen for the player.
constexpr const char* kTour = R"(ads fill interstitial off
consent status required
consent form ask
wait until consentform consent within 5
contrast consent
consent answer accept
wait until scene 1 within 5
frames 2
contrast meter
press MainMenuController.startEngine
wait 1
contrast meter_counting
wait until visible MainMenuController.MenuPanel true within 10
contrast menu
press Object.SetActive true
contrast licence
press Object.SetActive false
press MainMenuController.Setting
contrast settings
press ControlsPanel.Open
contrast controls
press ControlsPanel.Close
press AccessPanel.Open
@palette
contrast accessibility
press AccessPanel.Close
press MainMenuController.save
press MainMenuController.Exit
contrast quit
press MainMenuController.No
press MainMenuController.Play
wait 2
contrast car_garage
press MainMenuController.SelectButton
wait 2
contrast driver_garage
press AudioSource.Play
wait 0.5
contrast modes
press MainMenuController.Mode1
wait 0.5
contrast parking_map
press MapLocks.Locked 2
wait 0.3
contrast parking_map_locked
call MainMenuController.LevelBack
press MainMenuController.Mode2
wait 0.5
contrast traffic_map
call MainMenuController.LevelSelection "level1"
wait 0.5
contrast loading
wait until scene 3 within 3
wait until log "Its Working123" within 6
contrast cutscene
wait until visible GamePlayController.EngineBtn true within 12
contrast traffic_start
press GamePlayController.LetsStarted
input indicator left
wait until visible path:Canvas/Controls/IndicatorLeft/Lit true within 2
contrast traffic_hud
place car at path:Levels/Level1/LeftTurn0
wait until visible GamePlayController.RuleMark true within 0.5
contrast traffic_rule_followed
press GamePlayController.CloseBelt
place car at LevelLoad.CarPosition[0]
wait until visible GamePlayController.stamentWaning false within 4
input indicator right
place car at path:Levels/Level1/LeftTurn0
wait until visible GamePlayController.RuleMark true within 0.5
contrast traffic_rule_fault
input indicator off
press GamePlayController.Pause
contrast traffic_pause
press GamePlayController.Resume
call GamePlayController.Fail
wait until visible GamePlayController.FailPanel true within 5
contrast traffic_fail
call GamePlayController.Restart
wait until visible GamePlayController.EngineBtn true within 15
press GamePlayController.LetsStarted
call GamePlayController.Finish
wait until visible GamePlayController.CompletePanel true within 8
contrast traffic_result
call GamePlayController.Home
wait until scene 1 within 3
call MainMenuController.Play
call MainMenuController.SelectButton
call Characterselection.Next
call MainMenuController.Mode1
call MainMenuController.LevelSelection "level1"
wait until scene 2 within 3
frames 1
contrast parking_start
press GameManager.engineOnCall
wait until visible GameManager.AllUI true within 1.1
input indicator left
wait until visible path:Canvas/AllUI/Controls/Indicators/IndicatorLeft/Lit true within 2
press GameManager.SeatBalt
contrast parking_hud
input indicator off
press GameManager.PauseButton
contrast parking_pause
press GameManager.Resume
call GameManager.Fail
wait until visible path:Canvas/FailPanel true within 3
contrast parking_fail
call GameManager.Restart
frames 2
press GameManager.engineOnCall
wait until visible GameManager.AllUI true within 1.1
place car at path:Levels/Level1/Obstacles/Cone0
wait 0.25
call GameManager.Complete
wait until visible GameManager.CompletePanel true within 1
contrast parking_result
)";

constexpr std::string_view kPaletteLine = "@palette\n";
constexpr std::string_view kPaletteStep = "press AccessPanel.ColourVision\n";
// As the accessibility panel names them, in lp::ColourVision's order.
constexpr const char* kPalettes[lp::kColourVisionCount] = {"typical", "deuteranopia", "protanopia",
                                                           "tritanopia"};

// The tour with the player's palette picked: `presses` steps of the colour-vision switch.
std::string tour_in(int presses) {
  std::string tour = kTour;
  std::string steps;
  for (int i = 0; i < presses; ++i) steps += kPaletteStep;
  return tour.replace(tour.find(kPaletteLine), kPaletteLine.size(), steps);
}

}  // namespace

int contrast_report(std::ostream& out, std::ostream& err) {
  int elements = 0, below = 0;
  for (int palette = 0; palette < lp::kColourVisionCount; ++palette) {
    lp::RunnerOptions options;
    options.script = "the contrast tour";
    options.script_text = tour_in(palette);
    options.contrast_sink = [&](const std::string& line, bool low) {
      out << kPalettes[palette] << ':' << line << '\n';
      ++elements;
      below += low ? 1 : 0;
    };
    std::ostringstream run;
    if (lp::run_script(options, lplate_session_factory(), run) != 0) {
      err << run.str() << "lplate: the contrast tour in the " << kPalettes[palette]
          << " palette did not reach every screen\n";
      return 2;
    }
  }
  out << "contrast: " << elements << " elements, " << below << " below" << std::endl;
  return below > 0 ? 1 : 0;
}

}  // namespace lplate
