/*
 * Runs the onEnable or onDisable bindings through Run when the component is switched on or off,
 * resolving them against the component's world. describe registers both lists and the banner
 * operations under string names, by which scene data reaches them. The operations share no state
 * with the lists or each other.
 */
#include "ads/ad_event_controller.h"

#include "platform/engine/world.h"

namespace lplate {

void AdEventController::describe(lp::ClassBuilder<AdEventController>& c) {
  // The quoted names are matched as text, so renaming a member must leave its string alone.
  c.field("onEnable", &AdEventController::onEnable);
  c.field("onDisable", &AdEventController::onDisable);
  c.op("Show_SimpleBanner_Top", &AdEventController::Show_SimpleBanner_Top);
  c.op("Show_SimpleBanner_TopRight", &AdEventController::Show_SimpleBanner_TopRight);
  c.op("Show_SimpleBanner_TopLeft", &AdEventController::Show_SimpleBanner_TopLeft);
  c.op("Hide_SimpleBanner_Top", &AdEventController::Hide_SimpleBanner_Top);
  c.op("Hide_SimpleBanner_TopRight", &AdEventController::Hide_SimpleBanner_TopRight);
  c.op("Hide_SimpleBanner_TopLeft", &AdEventController::Hide_SimpleBanner_TopLeft);
  c.op("Show_MrectBanner_BottomLeft", &AdEventController::Show_MrectBanner_BottomLeft);
  c.op("Hide_MrectBanner_BottomLeft", &AdEventController::Hide_MrectBanner_BottomLeft);
}

void AdEventController::on_enable() {
  Run(onEnable);
}

void AdEventController::on_disable() {
  Run(onDisable);
}

// As a button runs its click bindings: a missing target is reported and
// skipped, the other actions still run.
void AdEventController::Run(const std::vector<lp::ClickBinding>& actions) {
  // The parameter refers to onEnable or onDisable itself, so without the copy an action that
  // resizes that list would invalidate the loop's iterators.
  const auto bindings = actions;  // an action may change this component
  for (const lp::ClickBinding& b : bindings) {
    if (!lp::run_binding(world(), b)) log().error("AdEventController: action target is missing");
  }
}

// Nothing is remembered between show and hide, so calls may repeat or come in any order.
void AdEventController::Show_SimpleBanner_Top() {
  log().info("Show_SimpleBanner_Top");
}
void AdEventController::Show_SimpleBanner_TopRight() {
  log().info("Show_SimpleBanner_TopRight");
}
void AdEventController::Show_SimpleBanner_TopLeft() {
  log().info("Show_SimpleBanner_TopLeft");
}
void AdEventController::Hide_SimpleBanner_Top() {
  log().info("Hide_SimpleBanner_Top");
}
void AdEventController::Hide_SimpleBanner_TopRight() {
  log().info("Hide_SimpleBanner_TopRight");
}
void AdEventController::Hide_SimpleBanner_TopLeft() {
  log().info("Hide_SimpleBanner_TopLeft");
}
void AdEventController::Show_MrectBanner_BottomLeft() {
  log().info("Show_MrectBanner_BottomLeft");
}
void AdEventController::Hide_MrectBanner_BottomLeft() {
  log().info("Hide_MrectBanner_BottomLeft");
}

}  // namespace lplate
