// AccessPanel: the settings' Accessibility panel, opened from the settings
// (Open) and left for them again (Close): switches for captions of the sound
// cues, reduced motion and the colour-vision palette (lp::Presentation), the
// size of texts and the HUD (lp::UiScale), and for the assists
// (core/assists.h), each showing "On" or "Off" and kept in the progress
// store at once.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/setting.h"
#include "platform/ui/widgets.h"

namespace lplate {

using PlayerSetting = lp::Setting;

class AccessPanel : public lp::Component {
 public:
  static constexpr std::string_view kClassName = "AccessPanel";
  static void describe(lp::ClassBuilder<AccessPanel>& c);

  lp::ObjectRef SettingPanel;  // the settings it is opened from
  lp::Ref<lp::Text> CaptionsText;
  lp::Ref<lp::Text> ReducedMotionText;
  lp::Ref<lp::Text> ColourVisionText;
  lp::Ref<lp::Text> TextSizeText;
  lp::Ref<lp::Text> LongerClockText;
  lp::Ref<lp::Text> MoreHitsText;

  void on_enable() override { show(); }

  void Open();
  void Close();
  void Captions();
  void ReducedMotion();
  // The next palette: typical, deuteranopia, protanopia, tritanopia, typical, ...
  void ColourVision();
  // The next size: 100%, 125%, 150%, 100%, ...
  void TextSize();
  void LongerClock();
  void MoreHits();

 private:
  void toggle(const PlayerSetting& setting);
  void show();
};

// Hands the presentation settings kept in the store to the Presentation and
// UiScale services, as a run of the game starts and as one changes.
void apply_presentation_settings(lp::World& world);

}  // namespace lplate
