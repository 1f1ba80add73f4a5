/*
 * Changes the accessibility settings in the progress store and passes them on to the services that
 * act on them. The panel keeps no copy of its own: a tap reads the stored value, writes the next
 * one, calls apply_presentation_settings and then redraws the texts. The write has to come first,
 * since both later steps read the store again. apply_presentation_settings needs no panel, just a
 * world with the services it looks up.
 */
#include "frontend/access_panel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "core/player_settings.h"
#include "platform/engine/world.h"
#include "platform/media/presentation.h"
#include "platform/store/store.h"
#include "platform/ui/ui_scale.h"

namespace lplate {

namespace {
const char* on_off(const lp::Store& store, const PlayerSetting& setting) {
  return switch_on(store, setting) ? "On" : "Off";
}

// The stored palette; a value out of range is the typical one.
int colour_vision(const lp::Store& store) {
  // The result serves as an index into kPalettes and is cast to lp::ColourVision, so it has to
  // stay below kColourVisionCount.
  const int v = store.get_int(kColourVision.key);
  return v >= 0 && v < lp::kColourVisionCount ? v : 0;
}

// The stored size's place in kTextSizes; a value not among them is 100%.
std::size_t text_size(const lp::Store& store) {
  // The store keeps the percentage, the callers work with its place: 125 gives place 1, and an
  // absent key, read as 0, gives place 0.
  const int v = store.get_int(kTextSize.key);
  const auto at = std::find(std::begin(kTextSizes), std::end(kTextSizes), v);
  return at == std::end(kTextSizes) ? 0 : static_cast<std::size_t>(at - std::begin(kTextSizes));
}
}  // namespace

void AccessPanel::describe(lp::ClassBuilder<AccessPanel>& c) {
  c.field("SettingPanel", &AccessPanel::SettingPanel);
  c.field("CaptionsText", &AccessPanel::CaptionsText);
  c.field("ReducedMotionText", &AccessPanel::ReducedMotionText);
  c.field("ColourVisionText", &AccessPanel::ColourVisionText);
  c.field("TextSizeText", &AccessPanel::TextSizeText);
  c.field("LongerClockText", &AccessPanel::LongerClockText);
  c.field("MoreHitsText", &AccessPanel::MoreHitsText);
  c.op("Open", &AccessPanel::Open);
  c.op("Close", &AccessPanel::Close);
  c.op("Captions", &AccessPanel::Captions);
  c.op("ReducedMotion", &AccessPanel::ReducedMotion);
  c.op("ColourVision", &AccessPanel::ColourVision);
  c.op("TextSize", &AccessPanel::TextSize);
  c.op("LongerClock", &AccessPanel::LongerClock);
  c.op("MoreHits", &AccessPanel::MoreHits);
}

void AccessPanel::Open() {
  SettingPanel->set_active(false);
  owner().set_active(true);
}

void AccessPanel::Close() {
  owner().set_active(false);
  SettingPanel->set_active(true);
}

void AccessPanel::Captions() {
  toggle(kCaptions);
}

void AccessPanel::ReducedMotion() {
  toggle(kReducedMotion);
}

void AccessPanel::ColourVision() {
  lp::Store& store = world().service<lp::Store>();
  // The remainder wraps the last palette to the first: with four of them, 3 gives (3 + 1) % 4 = 0.
  store.set_int(kColourVision.key, (colour_vision(store) + 1) % lp::kColourVisionCount);
  apply_presentation_settings(world());
  show();
}

void AccessPanel::TextSize() {
  lp::Store& store = world().service<lp::Store>();
  // Stores the percentage, not the place: 150 is at place 2, (2 + 1) % 3 is 0, so 100 is written.
  store.set_int(kTextSize.key, kTextSizes[(text_size(store) + 1) % std::size(kTextSizes)]);
  apply_presentation_settings(world());
  show();
}

void AccessPanel::LongerClock() {
  toggle(kAssistClock);
}

void AccessPanel::MoreHits() {
  toggle(kAssistHits);
}

void AccessPanel::toggle(const PlayerSetting& setting) {
  lp::Store& store = world().service<lp::Store>();
  set_switch(store, setting, !switch_on(store, setting));
  // Puts captions or reduced motion into force at once; the two assists are not among the settings
  // it reads, so for them it changes nothing.
  apply_presentation_settings(world());
  show();
}

void AccessPanel::show() {
  const lp::Store& store = world().service<lp::Store>();
  CaptionsText->text = on_off(store, kCaptions);
  ReducedMotionText->text = on_off(store, kReducedMotion);
  // In the order of the stored numbers. A palette added to the count needs its name here too, or
  // its entry is null.
  static constexpr const char* kPalettes[lp::kColourVisionCount] = {"Typical", "Deuteranopia",
                                                                    "Protanopia", "Tritanopia"};
  ColourVisionText->text = kPalettes[colour_vision(store)];
  TextSizeText->text = std::to_string(kTextSizes[text_size(store)]) + "%";
  LongerClockText->text = on_off(store, kAssistClock);
  MoreHitsText->text = on_off(store, kAssistHits);
}

void apply_presentation_settings(lp::World& world) {
  const lp::Store& store = world.service<lp::Store>();
  lp::Presentation& p = world.service<lp::Presentation>();
  p.captions = switch_on(store, kCaptions);
  p.reduced_motion = switch_on(store, kReducedMotion);
  p.colour_vision = static_cast<lp::ColourVision>(colour_vision(store));
  // The scale is a factor, not a percentage: 125 becomes 1.25.
  world.service<lp::UiScale>().scale = static_cast<float>(kTextSizes[text_size(store)]) / 100.0f;
}

}  // namespace lplate
