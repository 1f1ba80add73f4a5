/*
 * Lights the left and right lamp objects from the driving state and plays a tick as they come on.
 * Each update picks an indicator state, combines it with the shared blink phase from Driving, and
 * switches the objects to match.
 */
#include "platform/vehicle/indicator_lamps.h"

#include "platform/engine/world.h"
#include "platform/media/audio_source.h"
#include "platform/vehicle/driving.h"
#include "platform/vehicle/vehicle_controller.h"

namespace lp {

void IndicatorLamps::describe(ClassBuilder<IndicatorLamps>& c) {
  c.field("left", &IndicatorLamps::left);
  c.field("right", &IndicatorLamps::right);
  c.field("tick", &IndicatorLamps::tick);
}

void IndicatorLamps::show(bool left_lit, bool right_lit) {
  for (const ObjectRef& o : left) {
    if (Object* p = o.get(); p && p->active_self() != left_lit) p->set_active(left_lit);
  }
  for (const ObjectRef& o : right) {
    if (Object* p = o.get(); p && p->active_self() != right_lit) p->set_active(right_lit);
  }
}

void IndicatorLamps::update() {
  const Driving* driving = world().find_service<Driving>();
  Indicator state = Indicator::kOff;
  if (driving != nullptr && driving->find_vehicle() != nullptr) {
    // With a VehicleController on the same object, the lamps follow that car; without one, they
    // follow the active player vehicle's indicator.
    const auto* car = owner().get_component<VehicleController>();
    state = car != nullptr ? car->indicator() : driving->indicator();
  }
  // A null driving leaves state at kOff, so the short circuit keeps the call from being reached.
  const bool lit = state != Indicator::kOff && driving->indicator_lit();
  show(lit && (state == Indicator::kLeft || state == Indicator::kAll),
       lit && (state == Indicator::kRight || state == Indicator::kAll));
  // Only the change from dark to lit ticks, so one blink sounds once however many frames it lasts.
  if (lit && !lit_) {
    if (AudioSource* a = tick.get(); a && a->is_active_and_enabled()) a->Play();
  }
  lit_ = lit;
}

}  // namespace lp
