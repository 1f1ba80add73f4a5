#include "frontend/access_panel.h"

#include "core/store_keys.h"
#include "platform/engine/world.h"
#include "platform/media/presentation.h"
#include "platform/store/store.h"

namespace lplate {

namespace {
const char* on_off(const lp::Store& store, std::string_view key) {
  return store.get_int(key) == 1 ? "On" : "Off";
}
}  // namespace

void AccessPanel::describe(lp::ClassBuilder<AccessPanel>& c) {
  c.field("SettingPanel", &AccessPanel::SettingPanel);
  c.field("CaptionsText", &AccessPanel::CaptionsText);
  c.field("ReducedMotionText", &AccessPanel::ReducedMotionText);
  c.field("LongerClockText", &AccessPanel::LongerClockText);
  c.field("MoreHitsText", &AccessPanel::MoreHitsText);
  c.op("Open", &AccessPanel::Open);
  c.op("Close", &AccessPanel::Close);
  c.op("Captions", &AccessPanel::Captions);
  c.op("ReducedMotion", &AccessPanel::ReducedMotion);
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
  toggle(kCaptionsKey);
}

void AccessPanel::ReducedMotion() {
  toggle(kReducedMotionKey);
}

void AccessPanel::LongerClock() {
  toggle(kAssistClockKey);
}

void AccessPanel::MoreHits() {
  toggle(kAssistHitsKey);
}

void AccessPanel::toggle(std::string_view key) {
  lp::Store& store = world().service<lp::Store>();
  store.set_int(key, store.get_int(key) == 1 ? 0 : 1);
  apply_presentation_settings(world());
  show();
}

void AccessPanel::show() {
  const lp::Store& store = world().service<lp::Store>();
  CaptionsText->text = on_off(store, kCaptionsKey);
  ReducedMotionText->text = on_off(store, kReducedMotionKey);
  LongerClockText->text = on_off(store, kAssistClockKey);
  MoreHitsText->text = on_off(store, kAssistHitsKey);
}

void apply_presentation_settings(lp::World& world) {
  const lp::Store& store = world.service<lp::Store>();
  lp::Presentation& p = world.service<lp::Presentation>();
  p.captions = store.get_int(kCaptionsKey) == 1;
  p.reduced_motion = store.get_int(kReducedMotionKey) == 1;
}

}  // namespace lplate
