/*
 * Connects the on-screen controls to Driving. Button operations are passed straight on to the
 * service, which holds the indicator, view and scheme state; this component keeps none of it and
 * only switches the two layouts to match a scheme number.
 */
#include "platform/vehicle/vehicle_controls.h"

#include "platform/engine/world.h"
#include "platform/vehicle/driving.h"

namespace lp {

void VehicleControls::describe(ClassBuilder<VehicleControls>& c) {
  c.field("touchButtons", &VehicleControls::touchButtons);
  c.field("steeringWheel", &VehicleControls::steeringWheel);
  c.op("IndicatorLeft", &VehicleControls::IndicatorLeft);
  c.op("IndicatorRight", &VehicleControls::IndicatorRight);
  c.op("Hazard", &VehicleControls::Hazard);
  c.op("ToggleView", &VehicleControls::ToggleView);
}

void VehicleControls::show_scheme(int scheme) {
  // Each layout is compared on its own, so a scheme that matches neither hides both.
  if (Object* o = touchButtons.get()) o->set_active(scheme == Driving::kTouchButtons);
  if (Object* o = steeringWheel.get()) o->set_active(scheme == Driving::kSteeringWheel);
}

void VehicleControls::IndicatorLeft() {
  world().service<Driving>().toggle_indicator(Indicator::kLeft);
}

void VehicleControls::IndicatorRight() {
  world().service<Driving>().toggle_indicator(Indicator::kRight);
}

void VehicleControls::Hazard() {
  world().service<Driving>().toggle_indicator(Indicator::kAll);
}

void VehicleControls::ToggleView() {
  world().service<Driving>().toggle_view();
}

void VehicleControls::on_enable() {
  Driving* driving = world().find_service<Driving>();
  if (driving == nullptr) {
    log().error("VehicleControls on '" + owner().path() + "': this world has no driving service");
    return;
  }
  driving->add(*this);
  // Reads the scheme afresh, so one chosen while this component was disabled takes effect now.
  show_scheme(driving->control_scheme());
}

void VehicleControls::on_disable() {
  // Without a service nothing was added in on_enable, so there is nothing to remove.
  if (Driving* driving = world().find_service<Driving>()) driving->remove(*this);
}

}  // namespace lp
